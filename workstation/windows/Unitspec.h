#pragma once

#include "ChooserForm.h"

// The Position Specify chooser: shown modally by the position look-up when several positions
// share a name.
class Tspecform final : public TChooserForm {
    Q_OBJECT
public:
    explicit Tspecform(QWidget* parent = nullptr);
    ~Tspecform() override;
};

extern Tspecform* specform;
