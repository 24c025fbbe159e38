// A desktop's display for the program under measurement: Xvfb, with a screen of 1920 x 1080 and a display number of
// its own, open only to those who hold its cookie. While it lives, the programs started from here find it through the
// environment and open their windows there with SDL's X11 driver.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

class XServer {
public:
    // Throws std::runtime_error where there is no such server to be had.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    pid_t id() const { return id_; }

private:
    struct Variable {
        std::string name;
        std::optional<std::string> before;
    };

    // Whether the server took that number and is ready for clients.
    bool starts_on(int display);
    void set(const std::string& name, const std::string& value);

    std::string directory_;
    pid_t id_ = -1;
    std::vector<Variable> replaced_;
};

}  // namespace bench
