"""Holds a TCP port of 127.0.0.1 open (listening) until standard input closes; prints the port."""
import socket
import sys

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", int(sys.argv[1]) if len(sys.argv) > 1 else 0))
listener.listen(1)
print(listener.getsockname()[1], flush=True)
sys.stdin.read()
listener.close()
