#pragma once
// The root of the application: it chooses the first page from the start-page key, restarts
// navigation when that key changes, and offers the module exit.
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <optional>

#include "zafi_components/src/theme/app_theme.h"
#include "zafi_state/src/container.h"

namespace zafi {
class Navigator;

// Leaves the module: the usage counters go to the host with "receiveResult"; once the host has
// answered (or the call failed, which is logged) the platform is asked to close the module's
// view. Returns at once; nothing happens after the close request.
void exitSDK(state::Container& ref);

class AppShell : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString startingPage READ startingPage NOTIFY startingPageChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY appearanceChanged)
    Q_PROPERTY(bool isAppBarTransparent READ isAppBarTransparent NOTIFY appearanceChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY appearanceChanged)
    // The application theme, the colour theme and the text theme every view binds to.
    Q_PROPERTY(zafi::AppTheme theme READ theme NOTIFY appearanceChanged)
    Q_PROPERTY(zafi::ColorTheme colors READ colors NOTIFY appearanceChanged)
    Q_PROPERTY(zafi::TextTheme text READ text NOTIFY appearanceChanged)
public:
    AppShell(state::Container& container, Navigator& navigator, QObject* parent = nullptr);
    static AppShell* create(QQmlEngine* engine, QJSEngine*);

    QString title() const { return QStringLiteral("ZAFI SDK Module"); }
    QString startingPage() const { return _startingPage; }
    QColor primaryColor() const { return _theme.primaryColor; }
    bool isAppBarTransparent() const { return _isAppBarTransparent; }
    QString fontFamily() const { return _fontFamily; }
    const AppTheme& theme() const { return _theme; }
    const ColorTheme& colors() const { return _colors; }
    const TextTheme& text() const { return _text; }

    Q_INVOKABLE void exitSDK();
    // A plural text of QML, qsTr("%n second(s)", "", count), in its English form when no
    // catalogue translated it (englishPlural).
    Q_INVOKABLE QString countText(int count, const QString& translated) const;

signals:
    void startingPageChanged();
    void appearanceChanged();

private:
    void restart();
    void rebuildTheme();

    state::Container& _container;
    Navigator& _navigator;
    QString _startingPage;
    std::optional<int> _assessmentId;
    std::optional<int> _reliefId;
    QString _primaryColor;
    bool _isAppBarTransparent = false;
    QString _fontFamily;
    ColorTheme _colors;
    TextTheme _text;
    AppTheme _theme;
    std::vector<state::Subscription> _subscriptions;
};

} // namespace zafi
