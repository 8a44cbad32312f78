#pragma once
// The rename panel: renames the listed files on disk by replacing characters, changing case,
// or inserting or deleting characters, and writes the new paths back into the list.

#include <QGroupBox>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ops {

class PanelHost;

class FraBatchRename : public QGroupBox {
    Q_OBJECT
public:
    explicit FraBatchRename(PanelHost& host, QWidget* parent = nullptr);

    // The mode options' frame; the option panes line up with its left edge.
    QGroupBox* Frame2;
    QRadioButton* Option1; // replace characters, pane 0
    QRadioButton* Option2; // change case, pane 2
    QRadioButton* Option3; // insert or delete, pane 1
    // The three option panes (0 replace, 1 insert or delete, 2 change case), stacked in
    // one place; the chosen mode shows its pane.
    QList<QFrame*> Picture1;

    // Pane 0: replace characters.
    QLabel* Label10;
    QLineEdit* txtSChar;
    QLabel* Label5;
    QLineEdit* txtRChar;
    QCheckBox* ChkReplaceAll;

    // Pane 2: change case.
    QLabel* Label8;
    QComboBox* CmbPrefix;
    QLabel* Label9;
    QComboBox* CmbSuffix;

    // Pane 1: insert or delete. CmbRenameInsertPos[0] belongs to the insert row, [1] to the
    // delete row; each counts from the start ("正数") or from the end ("倒数").
    QRadioButton* OptInsert;
    QList<QComboBox*> CmbRenameInsertPos;
    QLineEdit* txtInsertPos;
    QLabel* lblRenamePos;
    QLineEdit* TxtInsert;
    QRadioButton* OptDelete;
    QLineEdit* TxtDeletePos;
    QLabel* lblRenamePos2;
    QLineEdit* TxtDelete;
    QLabel* Label4;

    QPushButton* CmdRename;

    // Handlers. The option and list handlers also run when a value is set from code (the
    // settings restore at start-up relies on that).
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void OptInsert_Click();
    void OptDelete_Click();
    void CmbRenameInsertPos_Click(int Index);
    void Label4_Click();
    void SelectOptDelete();
    void CmdRename_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildReplacePane(QFrame* pane);
    void buildCasePane(QFrame* pane);
    void buildInsertDeletePane(QFrame* pane);
    // Shows pane `index` and hides the other two.
    void showPane(int index);
    // Selects `option`; its click handler runs also when it was selected already.
    void select(QRadioButton* option, void (FraBatchRename::*handler)());
    // The key filters of the position and count boxes: true when the key is dropped.
    bool filterDigitKey(QLineEdit* box, QKeyEvent* event);

    PanelHost& host_;
};

} // namespace ops
