#include "support/fake_applications.h"

#include "ppt/om/automation_error.h"

namespace testsupport {

struct FakeApplications::State {
    enum class Mode { Succeed, Fail, Nothing } mode = Mode::Succeed;
    int number = 0;
    QString description;
    std::optional<QString> version;
    std::function<void()> onQuit;
    int attempts = 0, created = 0, quits = 0;
};

namespace {

class CountingApplication : public ppt::Application {
public:
    explicit CountingApplication(std::shared_ptr<FakeApplications::State> state) : state_(std::move(state)) {}
    QString Version() const override;
    void Quit() override;

private:
    std::shared_ptr<FakeApplications::State> state_;
};

} // namespace

QString CountingApplication::Version() const
{
    return state_->version ? *state_->version : ppt::Application::Version();
}

void CountingApplication::Quit()
{
    ++state_->quits;
    if (state_->onQuit)
        state_->onQuit();
    ppt::Application::Quit();
}

FakeApplications::FakeApplications() : state_(std::make_shared<State>())
{
    scope_ = std::make_unique<ppt::ScopedApplicationFactory>([state = state_]() -> std::shared_ptr<ppt::Application> {
        ++state->attempts;
        switch (state->mode) {
        case State::Mode::Fail: throw ppt::AutomationError(state->number, state->description);
        case State::Mode::Nothing: return nullptr;
        case State::Mode::Succeed: break;
        }
        ++state->created;
        return std::make_shared<CountingApplication>(state);
    });
}

FakeApplications::~FakeApplications() = default;

void FakeApplications::failWith(int number, const QString& description)
{
    state_->mode = State::Mode::Fail;
    state_->number = number;
    state_->description = description;
}

void FakeApplications::returnNothing() { state_->mode = State::Mode::Nothing; }
void FakeApplications::succeed() { state_->mode = State::Mode::Succeed; }
void FakeApplications::reportVersion(const QString& version) { state_->version = version; }
void FakeApplications::onQuit(std::function<void()> step) { state_->onQuit = std::move(step); }
int FakeApplications::attempts() const { return state_->attempts; }
int FakeApplications::created() const { return state_->created; }
int FakeApplications::quits() const { return state_->quits; }

} // namespace testsupport
