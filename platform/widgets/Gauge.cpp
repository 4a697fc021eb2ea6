#include "Gauge.h"

#include <QPalette>

#include <algorithm>

TGauge::TGauge(const QColor& barColor, QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    // A style sheet is the one way the bar colour holds in every widget style.
    setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid gray; color: black; }"
                                 "QProgressBar::chunk { background: %1; }")
                      .arg(barColor.name()));
}

void TGauge::SetProgress(int percent) { setValue(std::clamp(percent, 0, 100)); }
