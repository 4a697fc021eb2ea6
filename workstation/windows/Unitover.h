#pragma once

#include "WorkstationHooks.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// The overview: one line per slot with its call sign and status; opens a slot in the
// manual-mode window and clears the standing-by slots.
class ToverForm final : public QDialog {
    Q_OBJECT
public:
    explicit ToverForm(QWidget* parent = nullptr);
    ~ToverForm() override;

    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Rebuilds the list from the slots and selects the highest used slot.
    void RefreshOverviewList();
    // The selected line, -1 when none is selected.
    int ItemIndex() const;

    // The line of slot k (1 to 50).
    static QString SlotLine(int slot);

public slots:
    void FormCreate();
    void FormActivate();
    void ListBox1DblClick();
    void Button2Click();
    void BitBtn3Click();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Core routines that refresh the list go on working once it is gone.
    HookBinding refreshHook{&WorkstationHooks::refreshOverviewList};
};

extern ToverForm* overForm;
