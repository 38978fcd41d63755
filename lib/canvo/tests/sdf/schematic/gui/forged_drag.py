#!/usr/bin/python3
"""A window of another program that starts a drag carrying a block payload on a press.

Arguments: the MIME type, the payload in hexadecimal, and the window's x and y on the screen.
Prints "ready" once shown and "ended <action>" when the drag is over, then quits.
"""
import sys

from PyQt5.QtCore import QByteArray, QMimeData, Qt, QTimer
from PyQt5.QtGui import QDrag
from PyQt5.QtWidgets import QApplication, QLabel


class Source(QLabel):
    def __init__(self, mime_type, payload):
        super().__init__("forged block")
        self.mime_type = mime_type
        self.payload = payload

    def mousePressEvent(self, event):
        mime = QMimeData()
        mime.setData(self.mime_type, QByteArray(self.payload))
        drag = QDrag(self)
        drag.setMimeData(mime)
        action = drag.exec_(Qt.CopyAction | Qt.MoveAction)
        print("ended %d" % int(action), flush=True)
        QApplication.quit()


def main():
    mime_type, payload, x, y = sys.argv[1:5]
    app = QApplication(sys.argv[:1])
    source = Source(mime_type, bytes.fromhex(payload))
    source.setAlignment(Qt.AlignCenter)
    source.setStyleSheet("background: #ffd0d0")
    source.resize(160, 100)
    source.move(int(x), int(y))
    source.show()
    QTimer.singleShot(0, lambda: print("ready", flush=True))
    # Never outlive the test that started it.
    QTimer.singleShot(60000, QApplication.quit)
    return app.exec_()


if __name__ == "__main__":
    sys.exit(main())
