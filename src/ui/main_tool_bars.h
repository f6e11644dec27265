#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <array>
#include <memory>
#include <vector>

#include "app/saved_settings.h"
#include "ui/options_menu.h"
#include "ui/tool_band_lines.h"

class QAction;
class QComboBox;
class QMainWindow;
class QToolBar;
class QToolButton;

// The five tool bar bands along the top of the main window: Format, Options, Scan, Results and
// Operations, with every button's caption, image, hint and Alt letter. The Operations band holds
// a button for each operation of the catalogue that has one.
class MainToolBars final : public QObject {
    Q_OBJECT

public:
    enum class Button {
        ScanButton,
        StopButton,
        ClearLists,
        ResultsButton,
        ListWantedButton,
        ShowLogButton,
        ReadmeButton,
        IncludeSubs,
        WorkInBackgroundButton,
        OptionsButton,
        Count
    };
    MainToolBars(QMainWindow& window, QMenu* optionsMenu);
    ~MainToolBars() override;

    QAction* Action(Button button) const { return m_actions[static_cast<size_t>(button)]; }
    // Indexed like Operations(); null for an operation without a button.
    const std::vector<QAction*>& OperationButtons() const { return m_operationButtons; }
    QToolButton* OptionsButton() const { return m_optionsButton; }
    // The item of the WYDH button's drop-down menu: "Save what is missing as a DAT...".
    QAction* SaveFixdatAction() const { return m_saveFixdatAction; }
    QComboBox* FormatComboBox() const { return m_formatComboBox; }
    QToolBar* Band(ToolbarBandId band) const { return m_bands[static_cast<size_t>(band)]; }

    // A hint is "short|long": the short part (a CR starting its second line) is the tool tip,
    // the long part goes to the status bar; without a bar the text serves as both.
    static void SetHint(QAction* action, const QString& hint);

    // Row 0 of the Toolbar strip for enabled buttons, row 1 for disabled ones.
    void SetImages(const QList<QPixmap>& enabled, const QList<QPixmap>& disabled);
    // ArrangeToolbars: band captions, button captions and list style, and the selector's width
    // for the window's present font.
    void Arrange(const OptionsMenu::Appearance& appearance);

    // The arrangement as the user left it, whatever the window's state: see ToolBandLines.
    std::array<ToolbarBand, kToolbarBandCount> Bands() const;
    // The saved widths, order and line breaks; a band wider than the room left on its line
    // starts a new one.
    void RestoreBands(const std::array<ToolbarBand, kToolbarBandCount>& bands);
    // After the window's width changed.
    void FitToWidth();

private:
    ToolBand* AddBand(ToolbarBandId band, const QString& objectName, const QString& caption);
    QAction* AddButton(QToolBar* bar, Button button, const QString& caption, int image,
                       const QString& hint, bool checkable = false);
    QAction* AddAction(QToolBar* bar, const QString& name, const QString& caption, int image,
                       const QString& hint);

    QMainWindow& m_window;
    std::array<QAction*, static_cast<size_t>(Button::Count)> m_actions{};
    std::vector<QAction*> m_operationButtons;
    // Every button with its image in the Toolbar strip.
    std::vector<std::pair<QAction*, int>> m_images;
    std::array<ToolBand*, kToolbarBandCount> m_bands{};
    std::array<QAction*, kToolbarBandCount> m_bandCaptions{};
    std::unique_ptr<ToolBandLines> m_lines;
    QComboBox* m_formatComboBox;
    QAction* m_saveFixdatAction = nullptr;
    QToolButton* m_optionsButton;
};
