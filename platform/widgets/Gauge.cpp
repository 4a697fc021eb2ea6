#include "Gauge.h"

#include <QPalette>

#include <algorithm>

TGauge::TGauge(const QColor& barColor, QWidget* parent) : QProgressBar(parent), bar(barColor)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    applyColors();
}

void TGauge::SetBackColor(const QColor& color)
{
    back = color;
    applyColors();
}

// A style sheet is the one way the colours hold in every widget style.
void TGauge::applyColors()
{
    setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid gray; color: black; }"
                                 "QProgressBar::chunk { background: %2; }")
                      .arg(back.name(), bar.name()));
}

void TGauge::SetProgress(int percent)
{
    setValue(std::clamp(percent, 0, 100));
}
