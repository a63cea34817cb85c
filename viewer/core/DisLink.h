#pragma once
// The DIS input of the image generator.
//
// Until the receiver is built it opens no socket and reads nothing.

class luDis;

class rtDis {
 public:
  rtDis() = default;
  rtDis(const rtDis&) = delete;
  rtDis& operator=(const rtDis&) = delete;

  void bind(luDis* dis) { dis_ = dis; }
  // 1 when the socket is open and the PDU processors are registered, else 0.
  int open() { return 0; }
  // Reads and dispatches waiting datagrams.
  void poll() {}

 private:
  luDis* dis_ = nullptr;
};
