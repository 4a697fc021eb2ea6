#include "InfoLine.h"

namespace {
std::function<void(const InfoLineState&)>& listener()
{
    static std::function<void(const InfoLineState&)> current;
    return current;
}

const QString helpSuffix = QStringLiteral(". Press F1 for HELP.");
constexpr int captionCapacity = 255;

void show(const QColor& background, const QString& caption)
{
    InfoLineState& state = InfoLine();
    state.background = background;
    state.caption = caption.left(captionCapacity);
    if (listener())
        listener()(state);
}
} // namespace

InfoLineState& InfoLine()
{
    static InfoLineState state;
    return state;
}

void SetInfoLineListener(std::function<void(const InfoLineState&)> newListener)
{
    listener() = std::move(newListener);
}

void ShowInfoError(const QString& message, bool& errorFlag)
{
    errorFlag = true;
    show(QColor(255, 0, 0), message + helpSuffix);
}

void ShowInfoOk(const QString& message)
{
    show(QColor(0, 64, 0), message + helpSuffix);
}

void ShowInfoWarning(const QString& message)
{
    show(QColor(255, 0, 0), message + helpSuffix);
}

void ShowInfoNote(const QString& message)
{
    show(QColor(0, 0, 128), message + QLatin1Char(' ') + helpSuffix);
}
