#pragma once
// The platform's text to speech, for the spoken items that have no recording to play. One engine
// says one text at a time; the audio playlist player (audio_player.h) asks for it only while the
// item is the one playing, so speech never sounds over another item.
//
// Plain C++ with nothing out of line, like MediaEngine: the desktop engine lives in the media
// plugin (zafi_media_qt/, Qt TextToSpeech), a test's engine in the test, a phone's in one class
// over its own speech service.
//
//   SpeechEngine::Events events;
//   events.finished = [this] { next(); };
//   SpeechEngine* engine = factory.create(std::move(events), this);   // null: no engine here
//   engine->say(QStringLiteral("Deep squat"));
//   ...
//   engine->dispose();   // never `delete`: it may be inside one of its own events
#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>

namespace zafi {

class SpeechEngine {
public:
    // Called on the thread the engine was made on, never after dispose(), and never for a text
    // that stop() or another say() ended.
    struct Events {
        // The text was said to its end.
        std::function<void()> finished;
        // The text cannot be said (no voice, no sound output, the engine failed).
        std::function<void(const QString& error)> failed;
    };

    // Ends what is being said, if anything, and says `text` from its start.
    virtual void say(const QString& text) = 0;
    // Silence at once; nothing is reported for the text it ended.
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isSpeaking() const = 0;
    // Stops, sends no more events, and frees the engine once control is back in the event loop.
    virtual void dispose() = 0;

protected:
    ~SpeechEngine() = default; // dispose() ends an engine
};

// Makes the engines, each speaking in the factory's locale (a voice of that language when the
// engine has one, its default voice otherwise).
class SpeechEngineFactory {
public:
    virtual ~SpeechEngineFactory() = default;

    // The language of the engines made from now on; the system's locale until set.
    void setLocale(const QLocale& locale) { _locale = locale; }
    [[nodiscard]] QLocale locale() const { return _locale; }

    // An engine, a child of `owner` (dispose() frees it sooner); null when this system has no
    // speech engine (the factory logs why, at debug level).
    [[nodiscard]] virtual SpeechEngine* create(SpeechEngine::Events events, QObject* owner) = 0;

private:
    QLocale _locale;
};

} // namespace zafi
