#pragma once
// The installed printers for a test: a count the test sets, installed into
// platform::services() for the object's lifetime.
//   testsupport::ScopedFakePrinters printers(0);  // a system without printers

#include <memory>

#include "platform/printers.h"
#include "platform/services.h"

namespace testsupport {

class FakePrinters : public platform::Printers {
public:
    int count = 1;
    int asked = 0;
    int Count() override
    {
        ++asked;
        return count;
    }
};

class ScopedFakePrinters {
public:
    explicit ScopedFakePrinters(int count) : fake_(std::make_shared<FakePrinters>()), scope_(withFake(fake_))
    {
        fake_->count = count;
    }
    FakePrinters* operator->() const { return fake_.get(); }

private:
    static platform::Services withFake(const std::shared_ptr<FakePrinters>& fake)
    {
        platform::Services s = platform::services();
        s.printers = fake;
        return s;
    }
    std::shared_ptr<FakePrinters> fake_;
    platform::ScopedServices scope_;
};

} // namespace testsupport
