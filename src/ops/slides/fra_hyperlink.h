#pragma once
// The clean-up panel: removes hyperlinks (with or without their text), all comments, or all
// notes text from every listed presentation.

#include <QGroupBox>
#include <QList>

class QPushButton;
class QRadioButton;

namespace ops {

class PanelHost;

class FraDoHyperlink : public QGroupBox {
    Q_OBJECT
public:
    explicit FraDoHyperlink(PanelHost& host, QWidget* parent = nullptr);

    // The jobs: 0 remove the links, 1 with their text, 2 delete the comments, 3 empty the notes.
    QList<QRadioButton*> OptHyperlink;
    QPushButton* CmdDoHyperlink;

    void OptHyperlink_Click(int Index);
    void CmdDoHyperlink_Click();

private:
    PanelHost& host_;
};

} // namespace ops
