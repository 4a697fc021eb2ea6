#pragma once

#include <QWidget>

class QLabel;

// The borderless window shown while the program starts.
class Tsplashform final : public QWidget {
    Q_OBJECT
public:
    explicit Tsplashform(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

public slots:
    void FormCreate();
};

extern Tsplashform* splashform;
