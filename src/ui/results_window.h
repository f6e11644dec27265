#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Where the two links of the results window lead; configuration, never built in.
struct WebLinks {
    QString website;        // the program's own site
    QString communitySite;  // the community site
};

// The program's one text window: reports, the log and the readme. Read-only plain text that can
// be selected and copied, two links, and OK. It frees itself when closed.
class ResultsWindow final : public QDialog {
    Q_OBJECT

public:
    ResultsWindow(QWidget* mainWindow, const WebLinks& links);

    // Each appended text becomes one line; line breaks inside it start new lines.
    void AppendLine(const QString& text);
    void SetText(const QString& text);
    QString Text() const;
    // Reports wrap long lines; the log keeps each line whole, with a horizontal scroll bar.
    void SetWordWrap(bool wrap);
    // Texts laid out in columns of spaces (the readme's tables, About) show in the desktop's
    // fixed-width font, at the size of the main window's.
    void UseFixedPitch();

    QPlainTextEdit* Memo() const { return m_memo; }
    QLabel* WebsiteLink() const { return m_websiteLink; }
    QLabel* CommunityLink() const { return m_communityLink; }
    QPushButton* OkButton() const { return m_okButton; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* MakeLink(const QString& caption, const QString& address);
    void ShowMemoMenu(const QPoint& position);
    // Tab stops that line up the columns of the text in the present font.
    void AlignTabs();

    // The text's own font, once the main window's is taken.
    void SetMemoFont();

    QWidget* m_mainWindow;
    bool m_fixedPitch = false;
    QPlainTextEdit* m_memo;
    QLabel* m_websiteLink;
    QLabel* m_communityLink;
    QPushButton* m_okButton;
};
