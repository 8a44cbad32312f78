#include "support/fake_url_opener.h"

namespace testsupport {

namespace {
platform::Services with(std::shared_ptr<FakeUrlOpener> fake)
{
    platform::Services s = platform::services();
    s.urlOpener = std::move(fake);
    return s;
}
} // namespace

ScopedFakeUrlOpener::ScopedFakeUrlOpener() : fake_(std::make_shared<FakeUrlOpener>()), scope_(with(fake_)) {}

} // namespace testsupport
