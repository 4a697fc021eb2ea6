#pragma once

#include "ChooserForm.h"

// The Aircraft Specify chooser: shown modally by the aircraft type look-up when several aircraft
// match a flight.
class Tspc2form final : public TChooserForm {
    Q_OBJECT
public:
    explicit Tspc2form(QWidget* parent = nullptr);
    ~Tspc2form() override;
};

extern Tspc2form* spc2form;
