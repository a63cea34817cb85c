#pragma once
// The SQL manager of the controller: an empty shell that the controller
// notifies with 111 after creating it, 114 at each scenario selection and
// 115 at close. No SQL connection is made by this runtime.

#include <cstdint>

class Ov_SqlMgr {
public:
    void notify(int code);

    std::uint64_t first = 0;
    std::uint64_t second = 0;
    int lastCode = 0;  // the last notification, for whoever watches the shell
};
