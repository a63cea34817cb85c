#pragma once
// The LAN link of the image generator: the data socket (entity messages) and the
// command socket (camera commands).
//
// Until the link is built these sockets open nothing and read nothing.

class luLan;

class rtLan {
 public:
  rtLan() = default;
  rtLan(const rtLan&) = delete;
  rtLan& operator=(const rtLan&) = delete;
  ~rtLan() { close(); }

  void bind(luLan* lan) { lan_ = lan; }
  // 1 when the data socket is bound and non-blocking, else 0.
  int open() { return 0; }
  // Reads and dispatches the pending data messages.
  void poll(float elapsed) { (void)elapsed; }
  void close() {}

 private:
  luLan* lan_ = nullptr;
};

class rtLanCmd {
 public:
  rtLanCmd() = default;
  rtLanCmd(const rtLanCmd&) = delete;
  rtLanCmd& operator=(const rtLanCmd&) = delete;
  ~rtLanCmd() { close(); }

  void bind(luLan* lan) { lan_ = lan; }
  int open() { return 0; }
  // Reads and performs at most one command.
  void poll(float elapsed) { (void)elapsed; }
  void close() {}

 private:
  luLan* lan_ = nullptr;
};
