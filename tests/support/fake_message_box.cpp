#include "support/fake_message_box.h"

namespace testsupport {

namespace {

// The buttons of each button set, in the order the default-button flags count them.
std::vector<int> buttonsOf(int style)
{
    using namespace platform;
    switch (style & 0x0F) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

platform::Services withMessageBox(std::shared_ptr<platform::MessageBox> box)
{
    platform::Services services = platform::services();
    services.messageBox = std::move(box);
    return services;
}

} // namespace

int FakeMessageBox::defaultAnswer(int style)
{
    const std::vector<int> buttons = buttonsOf(style);
    const std::size_t index = std::size_t((style & 0x300) >> 8);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int FakeMessageBox::MsgBox(const QString& prompt, int style, const QString& title)
{
    calls_.push_back({prompt, style, title});
    if (onShow)
        onShow(calls_.back());
    if (answers_.empty())
        return defaultAnswer(style);
    const int result = answers_.front();
    answers_.pop_front();
    return result;
}

std::vector<QString> FakeMessageBox::prompts() const
{
    std::vector<QString> result;
    for (const Call& call : calls_)
        result.push_back(call.prompt);
    return result;
}

ScopedFakeMessageBox::ScopedFakeMessageBox()
    : fake_(std::make_shared<FakeMessageBox>()), scope_(withMessageBox(fake_))
{
}

} // namespace testsupport
