// Joystick event decoding over an arbitrary byte stream cut into arbitrary pieces: the decoder
// alone, and the reader draining the same pieces (with read errors among them) from a scripted
// controller. Both must end in the same state. The input is a sequence of records:
//
//   length (uint8) bytes…   a piece of the stream (length 0: a read error, the next byte its kind:
//                           0 EAGAIN, 1 EINTR, 2 EIO; ENODEV is left out, it resets the reader only)
//
// Every fourth record the reader drains what it was given so far.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzBytes.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/Joystick.h"
#include "tyk/joystick/ScriptedIo.h"

using tyk::joystick::EventDecoder;
using tyk::joystick::Joystick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::shared_ptr<tyk::joystick::ScriptedIo> io = [] {
    auto scripted = std::make_shared<tyk::joystick::ScriptedIo>("/dev/input");
    scripted->addController("js0", 8, 16, "Fuzz pad");
    tyk::joystick::Io::install(scripted);
    return scripted;
  }();
  Joystick joystick;
  joystick.selectDevice(0);
  FuzzBytes input(data, size);
  EventDecoder decoder;
  Joystick::State decoded;
  Joystick::State read;
  for (int record = 1; !input.done(); ++record) {
    const std::size_t length = input.byte();
    if (length == 0) {
      static const int errors[] = {EAGAIN, EINTR, EIO};
      io->pushError("js0", errors[input.byte() % 3]);
    } else {
      std::vector<unsigned char> piece;
      for (std::size_t i = 0; i < length && !input.done(); ++i) {
        piece.push_back(input.byte());
      }
      decoder.feed(piece.data(), piece.size(), &decoded);
      io->pushBytes("js0", piece);
    }
    if (record % 4 == 0) {
      joystick.getState(read);
    }
  }
  while (io->pendingPieces("js0") > 0) {
    joystick.getState(read);
  }
  for (int i = 0; i < Joystick::MaxAxes; ++i) {
    if (decoded.axes[i] < -1000 || decoded.axes[i] > 999 || decoded.axes[i] != read.axes[i]) {
      __builtin_trap();
    }
  }
  for (int i = 0; i < Joystick::MaxButtons; ++i) {
    if (decoded.buttons[i] != read.buttons[i]) {
      __builtin_trap();
    }
  }
  joystick.selectDevice(-1);
  return 0;
}
