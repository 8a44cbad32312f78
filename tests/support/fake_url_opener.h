#pragma once
// A URL opener for tests: records the addresses the code under test hands to the desktop.

#include <QStringList>
#include <memory>

#include "platform/services.h"
#include "platform/url_opener.h"

namespace testsupport {

class FakeUrlOpener : public platform::UrlOpener {
public:
    void OpenUrl(const QString& url) override { opened_.append(url); }
    const QStringList& opened() const { return opened_; }

private:
    QStringList opened_;
};

// Installs a FakeUrlOpener into platform::services() for its lifetime.
class ScopedFakeUrlOpener {
public:
    ScopedFakeUrlOpener();
    FakeUrlOpener* operator->() const { return fake_.get(); }
    FakeUrlOpener& operator*() const { return *fake_; }

private:
    std::shared_ptr<FakeUrlOpener> fake_;
    platform::ScopedServices scope_;
};

} // namespace testsupport
