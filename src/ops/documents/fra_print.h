#pragma once
// The printing and page-setup panel: prints every listed presentation (upper half) or gives
// each the page setup of a template (lower half), the halves divided by Shape1.

#include <QGroupBox>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ops {

class PanelHost;

class FraPrint : public QGroupBox {
    Q_OBJECT
public:
    explicit FraPrint(PanelHost& host, QWidget* parent = nullptr);

    // Printing.
    QLabel* Label12;
    // Copies of each presentation, at most two characters.
    QLineEdit* TxtCopy;
    // A fixed hint, read-only.
    QLineEdit* TxtPrintingFile;
    QPushButton* BtnPrint;
    // The thin rule between the printing half and the page-setup half.
    QFrame* Shape1;

    // Page setup.
    QLabel* Label17;
    // The template's path; only the chooser fills it.
    QLineEdit* txtPageTemplate;
    QPushButton* CmdSelectPageTemplate;
    QPushButton* CmdPageSet;

    void BtnPrint_Click();
    void CmdSelectPageTemplate_Click();
    void CmdPageSet_Click();

private:
    PanelHost& host_;
};

} // namespace ops
