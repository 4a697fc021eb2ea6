#pragma once

#include <QColor>
#include <QProgressBar>

// A progress gauge from 0 to 100 with a bar of a fixed colour.
class TGauge final : public QProgressBar {
    Q_OBJECT
public:
    // The part not yet filled is white unless a back colour is given.
    explicit TGauge(const QColor& barColor, QWidget* parent = nullptr);

    int Progress() const { return value(); }
    void SetProgress(int percent);
    void SetBackColor(const QColor& color);

private:
    void applyColors();

    QColor bar;
    QColor back = Qt::white;
};
