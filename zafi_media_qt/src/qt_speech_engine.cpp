/*
 * Speaks texts through a QTextToSpeech and reports how each one ended. create() finds an engine
 * that starts, picks a voice and wraps both in a QtSpeechEngine, or returns null with a reason.
 * From then on _saying and _heard follow the current text: say() sets them up, onState() turns the
 * engine's state changes into one finished or failed callback, and stop() clears _saying so that a
 * text cut short reports nothing.
 */
#include "zafi_media_qt/src/qt_speech_engine.h"

#include "zafi_media_qt/src/media_logging.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <utility>

namespace zafi {

namespace {

constexpr auto kEngineVariable = "ZAFI_SPEECH_ENGINE";

// The voice of `wanted`, else one of its language; the engine's default otherwise.
void chooseVoice(QTextToSpeech& speech, const QLocale& wanted)
{
    const QList<QLocale> locales = speech.availableLocales();
    if (locales.contains(wanted)) {
        speech.setLocale(wanted);
        return;
    }
    // The first voice of the language wins, whatever its country: de_AT with voices en_US and
    // de_DE gets de_DE.
    for (const QLocale& locale : locales) {
        if (locale.language() == wanted.language()) {
            speech.setLocale(locale);
            return;
        }
    }
    qCDebug(lcMedia) << "speech: no voice for" << wanted.name() << "in" << speech.engine() << "; its default voice speaks";
}

} // namespace

QtSpeechEngine* QtSpeechEngine::create(Events events, const QLocale& locale, QObject* owner, QString* unavailable)
{
    const auto refuse = [unavailable](const QString& why) -> QtSpeechEngine* {
        if (unavailable)
            *unavailable = why;
        return nullptr;
    };
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty())
        return refuse(QStringLiteral("no Qt TextToSpeech engine is installed"));
    const QString named = qEnvironmentVariable(kEngineVariable);
    if (!named.isEmpty() && !engines.contains(named))
        return refuse(QStringLiteral("the speech engine %1 set in %2 is not installed (installed: %3)")
                          .arg(named, QLatin1String(kEngineVariable), engines.join(QStringLiteral(", "))));
    // Qt 6.4's speech plugins play through the default output and fail without one.
    if (QMediaDevices::audioOutputs().isEmpty())
        return refuse(QStringLiteral("no sound output"));
    // Qt's default first (speech-dispatcher where installed), then the others: one that cannot
    // start (speech-dispatcher without a synthesizer) gives way to the next.
    QStringList tried;
    QStringList refusals;
    // Takes ownership of the engine it is given: one already in the Error state is deleted and its
    // message kept for the final refusal.
    const auto start = [&](QTextToSpeech* speech) -> QTextToSpeech* {
        tried << speech->engine();
        if (speech->state() != QTextToSpeech::Error)
            return speech;
        refusals << QStringLiteral("%1: %2").arg(speech->engine(), speech->errorString());
        delete speech;
        return nullptr;
    };
    QTextToSpeech* speech = start(named.isEmpty() ? new QTextToSpeech() : new QTextToSpeech(named));
    // An engine named in the environment gets no substitute. Otherwise the rest are tried in turn,
    // and `tried` keeps the default from being started twice.
    for (const QString& engine : engines) {
        if (speech || !named.isEmpty())
            break;
        if (!tried.contains(engine))
            speech = start(new QTextToSpeech(engine));
    }
    if (!speech)
        return refuse(QStringLiteral("no speech engine started (%1)").arg(refusals.join(QStringLiteral("; "))));
    chooseVoice(*speech, locale);
    return new QtSpeechEngine(std::move(events), speech, owner);
}

QtSpeechEngine::QtSpeechEngine(Events events, QTextToSpeech* speech, QObject* owner)
    : QObject(owner), _events(std::move(events)), _speech(speech)
{
    // The speech object was made without a parent; from here it is deleted with this engine.
    _speech->setParent(this);
    connect(_speech, &QTextToSpeech::stateChanged, this, &QtSpeechEngine::onState);
}

void QtSpeechEngine::say(const QString& text)
{
    if (_disposed)
        return;
    // Ends any earlier text first, without a callback for it.
    stop();
    _saying = true;
    // Until Speaking is seen, a Ready state may still stem from the text just stopped and must not
    // count as the end of this one.
    _heard = false;
    _speech->say(text);
}

void QtSpeechEngine::stop()
{
    // Cleared before the engine is stopped, so that the state change this causes is ignored in
    // onState().
    _saying = false;
    if (_speech->state() == QTextToSpeech::Speaking || _speech->state() == QTextToSpeech::Paused)
        _speech->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpeechEngine::onState(QTextToSpeech::State state)
{
    if (_disposed || !_saying)
        return;
    if (state == QTextToSpeech::Speaking) {
        _heard = true;
    } else if (state == QTextToSpeech::Ready && _heard) {
        // Cleared before the callback, which may call say() for the next text; clearing it
        // afterwards would lose that one.
        _saying = false;
        if (_events.finished)
            _events.finished();
    } else if (state == QTextToSpeech::Error) {
        _saying = false;
        if (_events.failed)
            _events.failed(_speech->errorString());
    }
}

void QtSpeechEngine::dispose()
{
    if (_disposed)
        return;
    // Must come before _disposed is set only in the sense that it silences the speech; deletion
    // waits for the event loop, so a callback may call dispose().
    stop();
    _disposed = true;
    deleteLater();
}

} // namespace zafi
