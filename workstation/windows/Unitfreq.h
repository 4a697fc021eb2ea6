#pragma once

#include "ExplorerControls.h"

class QLabel;
class TMemo;
class QPushButton;
class TTabbedNotebook;

// The frequency information: the HF frequency notes of eight regions, one tab each, with
// the region's general frequencies under its notes.
class Tfreqform final : public TReferenceWindow {
    Q_OBJECT
public:
    explicit Tfreqform(QWidget* parent = nullptr);
    ~Tfreqform() override;

    TTabbedNotebook* TabbedNotebook1 = nullptr;
    TMemo* Memo1 = nullptr; // AFI
    TMemo* Memo2 = nullptr; // CAR
    TMemo* Memo3 = nullptr; // CEP
    TMemo* Memo4 = nullptr; // CWP
    TMemo* Memo5 = nullptr; // EA
    TMemo* Memo6 = nullptr; // EUR
    TMemo* Memo8 = nullptr; // MID
    TMemo* Memo9 = nullptr; // NAT
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

public slots:
    void FormCreate();
    void BitBtn2Click();
};

extern Tfreqform* freqform;
