#pragma once

#include <QColor>
#include <QProgressBar>

// A progress gauge from 0 to 100 with a bar of a fixed colour.
class TGauge final : public QProgressBar {
    Q_OBJECT
public:
    explicit TGauge(const QColor& barColor, QWidget* parent = nullptr);

    int Progress() const { return value(); }
    void SetProgress(int percent);
};
