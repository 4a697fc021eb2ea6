#pragma once

#include "Settings.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TSpinEdit;

// The platform's colour and font dialogs behind one call each, so tests can answer them
// without a modal window. A chooser returns true when closed with OK, having set its
// argument to the choice; the argument is its preset.
using ColorChooser = std::function<bool(QWidget* parent, TColor& color)>;
using FontChooser = std::function<bool(QWidget* parent, TFont& font)>;
void SetColorChooser(ColorChooser chooser); // an empty chooser restores the dialogs
void SetFontChooser(FontChooser chooser);
bool ExecuteColorDialog(QWidget* parent, TColor& color);
bool ExecuteFontDialog(QWidget* parent, TFont& font);

// Working copies of the Configuration dialog; applied to the settings only by OK.
extern TColor EditMapColors[MapLayerCount + 1];
extern TColor EditAlertColor;
extern TColor EditBackColor;
extern short EditAlertTime;
extern TFont EditPositionFont;
extern TFont EditFlightFont;

// The Configuration dialog: shown without being modal, it reloads the applied settings
// every time it becomes the active window of the program.
class Toptzform final : public QDialog {
    Q_OBJECT
public:
    explicit Toptzform(QWidget* parent = nullptr);
    ~Toptzform() override;

    QLabel* Label1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* Bevel2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QFrame* Bevel3 = nullptr;
    QPushButton* backcolorbtn = nullptr;
    QFrame* Shape9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QFrame* Bevel6 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;
    QLabel* Label9 = nullptr;
    QFrame* Bevel5 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* Shape4 = nullptr;
    QFrame* Shape5 = nullptr;
    QFrame* Shape6 = nullptr;
    QFrame* Shape7 = nullptr;
    QFrame* Shape8 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QFrame* Bevel4 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // The presets of the colour dialogs (ColorDialog1 .. ColorDialog10) and font dialogs:
    // each keeps its last choice until the next activation presets it again.
    TColor ColorDialogColors[11] = {};
    TFont FontDialog1Font;
    TFont FontDialog2Font;

public slots:
    void FormCreate();
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void backcolorbtnClick();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void ApplyConfiguration();

private:
    struct LayerControl {
        QPushButton* button;
        int layer;
        int colorDialog;
        QFrame* swatch;
    };

    void buildControls();
    void chooseLayerColor(int k);
    bool ReadAlertTime();
    void showSamples();

    LayerControl layerControls[8] = {};
};

extern Toptzform* optzform;
