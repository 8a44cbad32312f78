#pragma once
// A message box for tests: records every box the code under test shows and answers from
// a scripted queue. With the queue empty it answers with the box's default button, as if
// the user had pressed Enter.

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/message_box.h"
#include "platform/services.h"

namespace testsupport {

class FakeMessageBox : public platform::MessageBox {
public:
    struct Call {
        QString prompt;
        int style;
        QString title;
    };

    int MsgBox(const QString& prompt, int style, const QString& title) override;

    // Answers for the next boxes, first in first out.
    void answer(int result) { answers_.push_back(result); }

    // Called as each box is shown, e.g. to look at the state of the program at that moment.
    std::function<void(const Call&)> onShow;

    const std::vector<Call>& calls() const { return calls_; }
    // The prompts shown so far, in order.
    std::vector<QString> prompts() const;

    // The button a real box would take on Enter: the default button of its button set.
    static int defaultAnswer(int style);

private:
    std::vector<Call> calls_;
    std::deque<int> answers_;
};

// Installs a FakeMessageBox into platform::services() for its lifetime; the other
// services stay as they are. Use as `ScopedFakeMessageBox box; ... box->calls()`.
class ScopedFakeMessageBox {
public:
    ScopedFakeMessageBox();
    FakeMessageBox* operator->() const { return fake_.get(); }
    FakeMessageBox& operator*() const { return *fake_; }

private:
    std::shared_ptr<FakeMessageBox> fake_;
    platform::ScopedServices scope_;
};

} // namespace testsupport
