#pragma once
// The application factory of a test: counts the applications a run creates and the quits
// they are told, notes what had happened by each quit, and can make the creation fail or
// the application report another version. Installed for its lifetime:
//   testsupport::FakeApplications apps;
//   apps.failWith(ppt::errnum::failed, u"无法启动"_qs);
//   ... run ...
//   EXPECT_EQ(apps.created(), 1); EXPECT_EQ(apps.quits(), 1);

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "ppt/om/application.h"

namespace testsupport {

class FakeApplications {
public:
    FakeApplications();
    ~FakeApplications();
    FakeApplications(const FakeApplications&) = delete;
    FakeApplications& operator=(const FakeApplications&) = delete;

    // Every later creation throws AutomationError(number, description).
    void failWith(int number, const QString& description);
    // Every later creation returns an empty pointer (no application, no error).
    void returnNothing();
    // Later applications are real engine applications again.
    void succeed();
    // Later applications report this Version.
    void reportVersion(const QString& version);
    // Called when an application is told to quit, before it quits.
    void onQuit(std::function<void()> step);

    // Creations attempted, including failed ones.
    int attempts() const;
    // Applications created.
    int created() const;
    // Quit calls on them.
    int quits() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<ppt::ScopedApplicationFactory> scope_;
};

} // namespace testsupport
