#pragma once

// The Qt renderer: draws a window described as data (platform/WindowModel.h) with Qt
// widgets, each named after its control, and runs the window's handlers.

#include "platform/WindowModel.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;

namespace vellory::qt {

class QtWindow : public QWidget, private ui::WindowHost {
    Q_OBJECT
public:
    explicit QtWindow(const ui::WindowDefinition &definition);

    const ui::WindowDefinition &definition() const { return m_definition; }

    // Sizes the labels that fit their text, once; ShowProgramWindow calls it right after
    // showing the window, before the window is first painted.
    void FitLabelsToText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SetText(std::string_view control, const std::string &text) override;
    void SetCaption(const std::string &text) override;
    void Close() override;
    void Show(std::string_view window) override;

    // The menu bar, and below it the client area that holds the controls.
    QWidget *AddMenus();
    QWidget *AddControl(const ui::Control &control, QWidget *container);
    void Click(const char *control);
    bool KeyPreview(QKeyEvent *event);
    QWidget *Widget(std::string_view control) const;

    const ui::WindowDefinition &m_definition;
    std::map<std::string, QWidget *, std::less<>> m_widgets;
    QAbstractButton *m_defaultButton = nullptr;
    std::vector<QLabel *> m_labelsToFit;
    bool m_labelsFitted = false;
};

// Shows the window of the program with this name: creates it when it is not open, and
// otherwise brings the open one forward. Throws AppFailure for a name no window has.
QWidget *ShowProgramWindow(std::string_view name);

// The open window of this name, or nullptr.
QWidget *OpenProgramWindow(std::string_view name);

}  // namespace vellory::qt
