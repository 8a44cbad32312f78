#include "ops/documents/rename_run.h"

#include "common/file_rename.h"
#include "common/module1.h"
#include "ops/documents/rename_rules.h"
#include "ops/panel_host.h"
#include "platform/services.h"

namespace ops::documents {

QString tooLongMessage(const QString& name)
{
    return QStringLiteral("文件：") + name + QStringLiteral(" 的新文件名超过Windows文件名最大长度，改名取消！");
}

QString existsMessage(const QString& name)
{
    return name + QStringLiteral("\r\n\r\n") + QStringLiteral("同名文件已存在。该文件改名取消！");
}

QString renameFailedMessage(const QString& name, int error)
{
    return QStringLiteral("文件：") + name + QStringLiteral(" 改名失败（") + common::renameFailureReason(error) +
           QStringLiteral("），该文件改名取消！");
}

namespace {

void show(const QString& text, int icon)
{
    platform::services().messageBox->MsgBox(text, platform::vbOKOnly | icon, platform::kAppTitle);
}

// The messages name the entry as listed, except the insert mode's, which name the file
// it found for the entry.
QString messageName(RenameKind kind, const DocumentContext& doc)
{
    return kind == RenameKind::Insert ? Module1::displayPath(doc.path) : doc.entry;
}

void renameDocument(const RenamePlan& plan, DocumentContext& doc)
{
    const QString& path = doc.path;
    QString base;
    try {
        base = Module1::GetBaseName(path);
    } catch (const std::exception&) {
        return; // a blank entry, or a name without an extension: nothing to rename
    }
    const std::optional<QString> name = plan.newName(base, Module1::GetExtension(path));
    if (!name)
        return;
    const QString newPath = Module1::GetFolderPart(path) + *name;

    common::RenameResult result;
    if (plan.kind == RenameKind::ChangeCase) {
        if (newPath == path)
            return;
        result = common::renameCase(path, newPath);
    } else {
        // Only the letter case would change: that is the case mode's business.
        if (newPath.compare(path, Qt::CaseInsensitive) == 0)
            return;
        if ((plan.kind == RenameKind::Replace || plan.kind == RenameKind::Insert) && nameTooLong(newPath)) {
            show(tooLongMessage(messageName(plan.kind, doc)), platform::vbInformation);
            return;
        }
        result = common::renameNoReplace(path, newPath);
    }

    switch (result.outcome) {
    case common::RenameOutcome::Renamed:
        doc.run.host.setDocumentEntry(doc.index, newPath);
        break;
    case common::RenameOutcome::Exists:
        show(existsMessage(messageName(plan.kind, doc)), platform::vbExclamation);
        break;
    case common::RenameOutcome::Failed:
        show(renameFailedMessage(messageName(plan.kind, doc), result.error), platform::vbInformation);
        break;
    }
}

} // namespace

DocumentAction renameAction(RenamePlan plan)
{
    return [plan = std::move(plan)](DocumentContext& doc) {
        try {
            renameDocument(plan, doc);
        } catch (...) {
            // Whatever else goes wrong with one entry leaves it as it is.
        }
    };
}

} // namespace ops::documents
