#pragma once
// A URL opener that keeps the addresses it would have opened, for tests and headless runs.

#include <string>
#include <vector>

#include "platform/app/UrlOpener.h"

namespace sg {

class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

protected:
    bool Launch(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace sg
