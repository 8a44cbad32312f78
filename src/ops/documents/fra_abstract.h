#pragma once
// The summary panel: sets the chosen summary properties (title, author, ...) of every listed
// presentation. Nine rows, each a check box and the value's text box; the run button is
// enabled exactly while a box is ticked.

#include <QGroupBox>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ops {

class PanelHost;

class FraAbstract : public QGroupBox {
    Q_OBJECT
public:
    explicit FraAbstract(PanelHost& host, QWidget* parent = nullptr);

    // Index n of both arrays is row n (objectNames "ChkProperty0" ... "txtProperty8").
    QList<QCheckBox*> ChkProperty;
    QList<QLineEdit*> txtProperty;
    QPushButton* CmdSetAbstract;

    void ChkProperty_Click(int Index);
    void CmdSetAbstract_Click();

private:
    PanelHost& host_;
};

} // namespace ops
