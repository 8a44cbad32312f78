/*
 * Builds the parameters of a run that sets one password on each document it acts on. The kind of
 * password is settled at two moments: openPasswordAtStart fixes the completion text when the
 * parameters are built, while the Action asks the inputs again for each document.
 */
#include "ops/documents/password_run.h"

namespace ops::documents {

QString passwordCompletionMessage(bool openPassword)
{
    return openPassword ? QStringLiteral("访问（打开）密码设置完成！") : QStringLiteral("修改密码设置完成！");
}

RunParameters passwordRun(PasswordInputs inputs, bool openPasswordAtStart)
{
    RunParameters p;
    p.EmptyListMessage = QStringLiteral("没有需要处理的文档！");
    // The entry as listed is what is tested for read-only, made writable and opened.
    p.ResolveNames = false;
    p.ReadOnlyMode = ReadOnlyTreatment::SkipOrClearByOption;
    p.SkipReadOnly = inputs.skipReadOnly;
    // Captured by value, so the callbacks outlive this function's own parameter.
    p.Action = [inputs](DocumentContext& doc) {
        if (inputs.openPassword())
            doc.presentation.setPassword(inputs.password());
        else
            doc.presentation.setWritePassword(inputs.password());
    };
    p.CloseMode = {true, CloseAt::AfterAction};
    p.OperationName = QStringLiteral("密码设置");
    p.QuitPosition = QuitPoint::AfterCompletionMessage;
    p.CompletionMessage = passwordCompletionMessage(openPasswordAtStart);
    return p;
}

} // namespace ops::documents
