#pragma once
// The slide panel: deletes, hides or unhides slides chosen by number or by a word they
// contain, in every listed presentation.

#include <QGroupBox>

class QPushButton;

namespace ops {

class PanelHost;

class FraDeletePage : public QGroupBox {
    Q_OBJECT
public:
    explicit FraDeletePage(PanelHost& host, QWidget* parent = nullptr);

    QPushButton* CmdDeletePage;

private:
    PanelHost& host_;
};

} // namespace ops
