#pragma once
// The machine's own IPv4 address.

// The first IPv4 address of the host's own name, dotted, in a static buffer that the next
// call overwrites; "127.0.0.1" when the name has no IPv4 address.
const char* getLocalIp();
