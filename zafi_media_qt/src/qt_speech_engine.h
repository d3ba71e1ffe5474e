#pragma once
// SpeechEngine over Qt TextToSpeech (its Flite or speech-dispatcher plugin), playing through Qt
// Multimedia's default sound output.
//
// The engine is the one named by ZAFI_SPEECH_ENGINE when set (a QTextToSpeech engine name such
// as "flite"), else Qt's default, or the first other that starts when the default cannot. The
// voice is one of the locale asked for, else one of its language, else the engine's default.
#include "zafi_platform/src/media/speech_engine.h"

#include <QObject>
#include <QTextToSpeech>

namespace zafi {

class QtSpeechEngine : public QObject, public SpeechEngine {
public:
    // Null, with the reason in `unavailable`, when Qt has no speech engine here or there is no
    // sound output.
    [[nodiscard]] static QtSpeechEngine* create(Events events, const QLocale& locale, QObject* owner, QString* unavailable);

    void say(const QString& text) override;
    void stop() override;
    bool isSpeaking() const override { return _saying; }
    void dispose() override;

private:
    QtSpeechEngine(Events events, QTextToSpeech* speech, QObject* owner);
    void onState(QTextToSpeech::State state);

    Events _events;
    QTextToSpeech* _speech;
    bool _saying = false; // a text is asked for and not yet ended
    bool _heard = false; // the engine started speaking the text asked for
    bool _disposed = false;
};

} // namespace zafi
