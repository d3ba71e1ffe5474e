<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AssessmentCompleteDialog</name>
    <message>
        <source>%1 complete</source>
        <translation>%1 abgeschlossen</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>All Done</source>
        <translation>Alles erledigt</translation>
    </message>
    <message>
        <source>See All Assessments</source>
        <translation>Alle Tests ansehen</translation>
    </message>
</context>
<context>
    <name>AssessmentHeader</name>
    <message>
        <source>Question </source>
        <translation>Frage </translation>
    </message>
</context>
<context>
    <name>AssessmentHeaderBar</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>AssessmentInfoDialog</name>
    <message>
        <source>How to do %1</source>
        <translation>So geht %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AssessmentInput</name>
    <message>
        <source>Right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Confirm Values</source>
        <translation>Werte bestätigen</translation>
    </message>
    <message>
        <source>Confirm Side</source>
        <translation>Seite bestätigen</translation>
    </message>
</context>
<context>
    <name>AssessmentListItem</name>
    <message>
        <source>Completed. %1</source>
        <translation>Abgeschlossen. %1</translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesCompleteDialog</name>
    <message>
        <source>%1 complete</source>
        <translation>%1 abgeschlossen</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>See All Assessments</source>
        <translation>Alle Tests ansehen</translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesPage</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AssessmentsContentList</name>
    <message>
        <source>Assessments</source>
        <translation>Tests</translation>
    </message>
</context>
<context>
    <name>AudioSettingsContent</name>
    <message>
        <source>Select the types of audio you’d like to hear during each exercise.</source>
        <translation>Wähle, was du bei jeder Übung hören möchtest.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>AudioSettingsDialog</name>
    <message>
        <source>Audio Settings</source>
        <translation>Audio-Einstellungen</translation>
    </message>
</context>
<context>
    <name>AudioSettingsView</name>
    <message>
        <source>Audio Settings</source>
        <translation>Audio-Einstellungen</translation>
    </message>
    <message>
        <source>Exercise Name</source>
        <translation>Name der Übung</translation>
    </message>
    <message>
        <source>Exercise name at beginning of set</source>
        <translation>Name der Übung zu Beginn jedes Satzes</translation>
    </message>
    <message>
        <source>Timing Cues</source>
        <translation>Zeitansagen</translation>
    </message>
    <message>
        <source>Countdowns and half-way notifications</source>
        <translation>Countdowns und Hinweise zur Halbzeit</translation>
    </message>
    <message>
        <source>Form Tips</source>
        <translation>Tipps zur Ausführung</translation>
    </message>
    <message>
        <source>Guidance on setting up each exercise </source>
        <translation>Anleitung für den Einstieg in jede Übung </translation>
    </message>
</context>
<context>
    <name>BodyFlagStatus</name>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gelb</translation>
    </message>
    <message>
        <source>neutral</source>
        <translation>neutral</translation>
    </message>
</context>
<context>
    <name>CachedImage</name>
    <message>
        <source>Image failed to load</source>
        <translation>Bild konnte nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>CachedVideoPlayer</name>
    <message>
        <source>Oops, something unexpected happened</source>
        <translation>Hoppla, da ist etwas schiefgelaufen</translation>
    </message>
</context>
<context>
    <name>CircularProgressIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>CloseSdkButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Count</name>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n exercise(s)</source>
        <translation>
            <numerusform>%n Übung</numerusform>
            <numerusform>%n Übungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CustomBackButton</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>CustomCloseButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CustomSlider</name>
    <message>
        <source>Slider</source>
        <translation>Schieberegler</translation>
    </message>
</context>
<context>
    <name>DashboardTile</name>
    <message>
        <source>Assessments</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Assess your movement health with a short series of functional tests.</source>
        <translation>Prüfe deine Bewegungsgesundheit mit einer kurzen Reihe funktioneller Tests.</translation>
    </message>
    <message>
        <source>Prescriptions</source>
        <translation>Empfehlungen</translation>
    </message>
    <message>
        <source>See the best exercises for your body, based on your assessment results.</source>
        <translation>Sieh dir die besten Übungen für deinen Körper an, passend zu deinen Testergebnissen.</translation>
    </message>
    <message>
        <source>Session Builder</source>
        <translation>Einheit erstellen</translation>
    </message>
    <message>
        <source>Create a session custom-tailored to challenge you at the right level.</source>
        <translation>Stelle dir eine Einheit zusammen, die dich genau richtig fordert.</translation>
    </message>
    <message>
        <source>Your Sessions</source>
        <translation>Deine Einheiten</translation>
    </message>
    <message>
        <source>Choose a short pre-made session to improve how you feel, fast.</source>
        <translation>Wähle eine kurze, fertige Einheit und fühl dich schnell besser.</translation>
    </message>
    <message>
        <source>zafi Health Score</source>
        <translation>zafi Gesundheitswert</translation>
    </message>
    <message>
        <source>Check in on your movement health to see where to focus next.</source>
        <translation>Sieh nach, wie es um deine Bewegungsgesundheit steht und worauf du dich als Nächstes konzentrieren solltest.</translation>
    </message>
</context>
<context>
    <name>DirectoryPage</name>
    <message>
        <source>zafi</source>
        <translation>zafi</translation>
    </message>
    <message>
        <source>Test your moves</source>
        <translation>Teste deine Bewegungen</translation>
    </message>
    <message>
        <source>Assessments</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Improve your moves</source>
        <translation>Verbessere deine Bewegungen</translation>
    </message>
    <message>
        <source>Prescriptions</source>
        <translation>Empfehlungen</translation>
    </message>
</context>
<context>
    <name>DirectorySection</name>
    <message>
        <source>%1 card</source>
        <translation>Karte %1</translation>
    </message>
</context>
<context>
    <name>DiscreteSliderValues</name>
    <message>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
</context>
<context>
    <name>EmptyImage</name>
    <message>
        <source>No image found</source>
        <translation>Kein Bild gefunden</translation>
    </message>
</context>
<context>
    <name>EmptyVideo</name>
    <message>
        <source>No video found for this exercise</source>
        <translation>Kein Video zu dieser Übung gefunden</translation>
    </message>
</context>
<context>
    <name>ErrorEmptyKeysPage</name>
    <message>
        <source>apiKey &amp; userId params are required</source>
        <translation>apiKey und userId werden benötigt</translation>
    </message>
</context>
<context>
    <name>ErrorScreen</name>
    <message>
        <source>Something went wrong.</source>
        <translation>Etwas ist schiefgelaufen.</translation>
    </message>
    <message>
        <source>GO BACK</source>
        <translation>ZURÜCK</translation>
    </message>
</context>
<context>
    <name>HealthDashboardPage</name>
    <message>
        <source>Movement
Health Dashboard</source>
        <translation>Übersicht
Bewegungsgesundheit</translation>
    </message>
</context>
<context>
    <name>HealthScoreFlagRow</name>
    <message>
        <source>%1, status %2</source>
        <translation>%1, Status %2</translation>
    </message>
</context>
<context>
    <name>HealthScoreScreenContent</name>
    <message>
        <source>Health Score</source>
        <translation>Gesundheitswert</translation>
    </message>
    <message>
        <source>Health score %1 out of 100</source>
        <translation>Gesundheitswert %1 von 100</translation>
    </message>
    <message>
        <source>Body Segments</source>
        <translation>Körperbereiche</translation>
    </message>
    <message>
        <source>SEE LESS</source>
        <translation>WENIGER</translation>
    </message>
    <message>
        <source>SEE ALL</source>
        <translation>ALLE</translation>
    </message>
</context>
<context>
    <name>IconStatus</name>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Not completed</source>
        <translation>Nicht abgeschlossen</translation>
    </message>
</context>
<context>
    <name>ListItemExercise</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>NextAssessmentButton</name>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>PoweredByBottom</name>
    <message>
        <source>Powered by</source>
        <translation>Unterstützt von</translation>
    </message>
</context>
<context>
    <name>PrescriptionAudioSettingsContent</name>
    <message>
        <source>Select the types of audio you&apos;d like to hear during each exercise.</source>
        <translation>Wähle, was du bei jeder Übung hören möchtest.</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>BESTÄTIGEN</translation>
    </message>
</context>
<context>
    <name>PrescriptionContent</name>
    <message>
        <source>PRESCRIPTION</source>
        <translation>EMPFEHLUNG</translation>
    </message>
</context>
<context>
    <name>PrescriptionPreviewDialog</name>
    <message>
        <source>Next prescription</source>
        <translation>Nächste Empfehlung</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>get ready</source>
        <translation>mach dich bereit</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>next prescription</source>
        <translation>nächste Empfehlung</translation>
    </message>
    <message>
        <source>Get ready: %1 starts in %2 seconds</source>
        <translation>Mach dich bereit: %1 beginnt in %2 Sekunden</translation>
    </message>
</context>
<context>
    <name>PrescriptionsContentList</name>
    <message>
        <source>Prescriptions</source>
        <translation>Empfehlungen</translation>
    </message>
    <message>
        <source>Assessment-driven exercises curated for you. Try each one for a minute, or more!</source>
        <translation>Übungen, ausgewählt anhand deiner Tests. Probiere jede eine Minute lang aus – oder länger!</translation>
    </message>
</context>
<context>
    <name>PrescriptionsEmptyList</name>
    <message>
        <source>You won&apos;t have any prescriptions… yet!</source>
        <translation>Du hast noch keine Empfehlungen… noch nicht!</translation>
    </message>
    <message>
        <source>Complete your assessments to get exercises prescribed for you.</source>
        <translation>Schließe deine Tests ab, um Übungen für dich empfohlen zu bekommen.</translation>
    </message>
</context>
<context>
    <name>ReliefFlowPage</name>
    <message>
        <source>Infographic</source>
        <translation>Infografik</translation>
    </message>
</context>
<context>
    <name>ReliefFlowSuccessPage</name>
    <message>
        <source>Confirmation message</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Based on user responses and re-assessments, giving option to go through another circuit or leave for now.</source>
        <translation>Je nach deinen Antworten und erneuten Tests kannst du eine weitere Runde machen oder für heute aufhören.</translation>
    </message>
    <message>
        <source>TRY ANOTHER MOVE</source>
        <translation>ANDERE ÜBUNG</translation>
    </message>
    <message>
        <source>LEAVE FOR NOW</source>
        <translation>FÜR HEUTE BEENDEN</translation>
    </message>
</context>
<context>
    <name>ReliefPage</name>
    <message>
        <source>Welcome message</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>A bit of context to let them know what they&apos;re in for.</source>
        <translation>Ein paar Worte dazu, was dich erwartet.</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>LOS GEHT&apos;S</translation>
    </message>
</context>
<context>
    <name>RoundedButton</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SessionBuilder</name>
    <message>
        <source>Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Select the length of your session:</source>
        <translation>Wähle die Länge deiner Einheit:</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>Ausrüstung</translation>
    </message>
    <message>
        <source>Select the equipment available to you.</source>
        <translation>Wähle die Ausrüstung, die du zur Hand hast.</translation>
    </message>
    <message>
        <source>Body Area</source>
        <translation>Körperbereich</translation>
    </message>
    <message>
        <source>Choose what area to work on this session:</source>
        <translation>Wähle, woran du in dieser Einheit arbeiten möchtest:</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Schwerpunkt</translation>
    </message>
</context>
<context>
    <name>SessionBuilderInput</name>
    <message>
        <source>BUILD SESSION</source>
        <translation>EINHEIT ERSTELLEN</translation>
    </message>
    <message>
        <source>Session Builder</source>
        <translation>Einheit erstellen</translation>
    </message>
</context>
<context>
    <name>SessionCountdownRow</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>SessionDetailsPage</name>
    <message>
        <source>Get Started</source>
        <translation>Los geht&apos;s</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Download entfernen</translation>
    </message>
</context>
<context>
    <name>SessionExercisesPage</name>
    <message>
        <source>%1: next exercise, %2</source>
        <translation>%1: nächste Übung, %2</translation>
    </message>
    <message>
        <source>%1 complete</source>
        <translation>%1 abgeschlossen</translation>
    </message>
</context>
<context>
    <name>SessionLoadingPage</name>
    <message>
        <source>building your session</source>
        <translation>deine Einheit wird erstellt</translation>
    </message>
    <message>
        <source>Workout not found with attributes selected</source>
        <translation>Kein Workout mit diesen Merkmalen gefunden</translation>
    </message>
    <message>
        <source>GO BACK</source>
        <translation>ZURÜCK</translation>
    </message>
</context>
<context>
    <name>SideText</name>
    <message>
        <source>%1 Side</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>TextHelpers</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>TimedExerciseInfoButton</name>
    <message>
        <source>Show the count-down</source>
        <translation>Countdown anzeigen</translation>
    </message>
    <message>
        <source>Show the instructions</source>
        <translation>Anleitung anzeigen</translation>
    </message>
</context>
<context>
    <name>TimedExerciseSoundButton</name>
    <message>
        <source>Audio settings</source>
        <translation>Audio-Einstellungen</translation>
    </message>
</context>
<context>
    <name>VideoPlayerControls</name>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>previous exercise</source>
        <translation>vorherige Übung</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>VideoSliderValues</name>
    <message>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkoutPregeneratedContent</name>
    <message>
        <source>Your Sessions</source>
        <translation>Deine Einheiten</translation>
    </message>
    <message>
        <source>You don’t have any sessions yet!</source>
        <translation>Du hast noch keine Einheiten!</translation>
    </message>
    <message>
        <source>Recommended for you</source>
        <translation>Für dich empfohlen</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionComingUpScreen</name>
    <message>
        <source>Next Exercise</source>
        <translation>Nächste Übung</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionCompleteScreen</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>Übungen</translation>
    </message>
    <message>
        <source>Body Area</source>
        <translation>Körperbereich</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Schwerpunkt</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowExerciseScreen</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Leave without finishing?</source>
        <translation>Ohne Abschluss verlassen?</translation>
    </message>
    <message>
        <source>If you leave now, this session won&apos;t be saved.</source>
        <translation>Wenn du jetzt gehst, wird diese Einheit nicht gespeichert.</translation>
    </message>
    <message>
        <source>Stay and Finish</source>
        <translation>Bleiben und abschließen</translation>
    </message>
    <message>
        <source>Leave Anyway</source>
        <translation>Trotzdem verlassen</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowPhaseScreen</name>
    <message>
        <source>starting in</source>
        <translation>beginnt in</translation>
    </message>
</context>
<context>
    <name>ZafiDialog</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>zafi::AssessmentCounterModel</name>
    <message>
        <source>%1/%2 complete</source>
        <translation>%1/%2 abgeschlossen</translation>
    </message>
</context>
<context>
    <name>zafi::AssessmentSeriesPageModel</name>
    <message>
        <source>Question %1/%2</source>
        <translation>Frage %1/%2</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Leave without finishing?</source>
        <translation>Ohne Abschluss verlassen?</translation>
    </message>
    <message>
        <source>If you leave now, your responses won&apos;t be saved.</source>
        <translation>Wenn du jetzt gehst, werden deine Antworten nicht gespeichert.</translation>
    </message>
    <message>
        <source>Stay and Finish</source>
        <translation>Bleiben und abschließen</translation>
    </message>
    <message>
        <source>Leave Anyway</source>
        <translation>Trotzdem verlassen</translation>
    </message>
</context>
<context>
    <name>zafi::PrescriptionContentModel</name>
    <message>
        <source>Prescription</source>
        <translation>Empfehlung</translation>
    </message>
</context>
<context>
    <name>zafi::SessionDetailsPageModel</name>
    <message>
        <source>Media: measuring…</source>
        <translation>Medien: wird ermittelt…</translation>
    </message>
    <message>
        <source>Media: %1</source>
        <translation>Medien: %1</translation>
    </message>
    <message>
        <source>Downloading %1 of %2 files</source>
        <translation>Lade Datei %1 von %2</translation>
    </message>
    <message>
        <source>Available offline (%1)</source>
        <translation>Offline verfügbar (%1)</translation>
    </message>
    <message>
        <source>Download for offline</source>
        <translation>Für offline laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>zafi::SessionExercisesPageModel</name>
    <message>
        <source>Phase %1 / %2</source>
        <translation>Phase %1 / %2</translation>
    </message>
    <message>
        <source>get ready</source>
        <translation>mach dich bereit</translation>
    </message>
    <message>
        <source>take a rest</source>
        <translation>mach eine pause</translation>
    </message>
    <message>
        <source>Last move</source>
        <translation>Letzte Übung</translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Übung %1 von %2</translation>
    </message>
</context>
<context>
    <name>zafi::WorkoutOfflineDownload</name>
    <message>
        <source>The download stopped: a file could not be fetched. Check your connection and try again.</source>
        <translation>Der Download wurde angehalten: Eine Datei konnte nicht geladen werden. Prüfe deine Verbindung und versuche es erneut.</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
    <message>
        <source>size unknown</source>
        <translation>Größe unbekannt</translation>
    </message>
    <message>
        <source>The download did not finish. Try again, or remove it.</source>
        <translation>Der Download wurde nicht abgeschlossen. Versuche es erneut oder entferne ihn.</translation>
    </message>
    <message>
        <source>This session needs %1, but your other downloaded sessions leave room for only %2. Remove one of them to make room.</source>
        <translation>Diese Einheit braucht %1, deine anderen geladenen Einheiten lassen aber nur %2 frei. Entferne eine davon, um Platz zu schaffen.</translation>
    </message>
    <message>
        <source>This session needs %1, more than the %2 this device keeps for offline sessions.</source>
        <translation>Diese Einheit braucht %1, mehr als die %2, die dieses Gerät für Offline-Einheiten bereithält.</translation>
    </message>
    <message>
        <source>Not enough free space on this device: this session needs %1 more, and %2 are free (%3 must stay free).</source>
        <translation>Nicht genug freier Speicher auf diesem Gerät: Diese Einheit braucht noch %1, frei sind %2 (%3 müssen frei bleiben).</translation>
    </message>
    <message>
        <source>The download could not start: this device&apos;s media storage cannot be used.</source>
        <translation>Der Download konnte nicht starten: Der Medienspeicher dieses Geräts ist nicht nutzbar.</translation>
    </message>
    <message>
        <source>A file of this session could not be kept. Try again.</source>
        <translation>Eine Datei dieser Einheit konnte nicht gespeichert werden. Versuche es erneut.</translation>
    </message>
</context>
</TS>
