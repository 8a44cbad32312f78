#pragma once
// The slide panel: deletes, hides or unhides slides chosen by number or by a word they
// contain, in every listed presentation.

#include <QGroupBox>
#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ops {

class PanelHost;

class FraDeletePage : public QGroupBox {
    Q_OBJECT
public:
    explicit FraDeletePage(PanelHost& host, QWidget* parent = nullptr);

    // The operations: 0 delete, 1 hide, 2 unhide the listed slides, 3 unhide every slide.
    QList<QRadioButton*> OpDeletePageCmd;
    QPushButton* CmdDeletePage;
    // Holds the two condition rows; hidden for operation 3.
    QFrame* FraDeletePageFrame1;
    QLabel* lblDeletePageCmd;
    // 0: by number, 1: by keyword (delete only).
    QList<QRadioButton*> OptDeletePageCondition;
    // Item 0 "顺数" counts from the first slide, item 1 "倒数" from the last.
    QComboBox* CmbOrder;
    QLineEdit* txtPages;
    QLabel* Label16;
    QLineEdit* txtDeletePageKey;

    void OpDeletePageCmd_Click(int Index);
    void CmbOrder_Click();
    void txtDeletePageKey_Change();
    void CmdDeletePage_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The chosen operation, -1 when none is.
    int operation() const;
    bool numbersNeeded() const;
    bool byKeyword() const;

    PanelHost& host_;
};

} // namespace ops
