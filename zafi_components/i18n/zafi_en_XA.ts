<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_XA" sourcelanguage="en">
<context>
    <name>AssessmentCompleteDialog</name>
    <message>
        <source>%1 complete</source>
        <translation>[%1 çömplété l]</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>[Çömplété]</translation>
    </message>
    <message>
        <source>All Done</source>
        <translation>[Àll Döñé]</translation>
    </message>
    <message>
        <source>See All Assessments</source>
        <translation>[Séé Àll Àsséssméñts lorem]</translation>
    </message>
</context>
<context>
    <name>AssessmentHeader</name>
    <message>
        <source>Question </source>
        <translation>[Qûéstîöñ  l]</translation>
    </message>
</context>
<context>
    <name>AssessmentHeaderBar</name>
    <message>
        <source>Info</source>
        <translation>[Îñfö]</translation>
    </message>
</context>
<context>
    <name>AssessmentInfoDialog</name>
    <message>
        <source>How to do %1</source>
        <translation>[Höw tö dö %1 lo]</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>[Çlösé]</translation>
    </message>
</context>
<context>
    <name>AssessmentInput</name>
    <message>
        <source>Right</source>
        <translation>[Rîght]</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>[Léft]</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>[Çöñfîrm]</translation>
    </message>
    <message>
        <source>Confirm Values</source>
        <translation>[Çöñfîrm Vàlûés lor]</translation>
    </message>
    <message>
        <source>Confirm Side</source>
        <translation>[Çöñfîrm Sîdé lo]</translation>
    </message>
</context>
<context>
    <name>AssessmentListItem</name>
    <message>
        <source>Completed. %1</source>
        <translation>[Çömplétéd. %1 lo]</translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesCompleteDialog</name>
    <message>
        <source>%1 complete</source>
        <translation>[%1 çömplété l]</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>[Çömplété]</translation>
    </message>
    <message>
        <source>See All Assessments</source>
        <translation>[Séé Àll Àsséssméñts lorem]</translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesPage</name>
    <message>
        <source>Back</source>
        <translation>[Bàçk]</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>[Çlösé]</translation>
    </message>
</context>
<context>
    <name>AssessmentsContentList</name>
    <message>
        <source>Assessments</source>
        <translation>[Àsséssméñts l]</translation>
    </message>
</context>
<context>
    <name>AudioSettingsContent</name>
    <message>
        <source>Select the types of audio you’d like to hear during each exercise.</source>
        <translation>[Séléçt thé týpés öf àûdîö ýöû’d lîké tö héàr dûrîñg éàçh éxérçîsé. lorem ipsum dolor sit a]</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>[Çöñfîrm]</translation>
    </message>
</context>
<context>
    <name>AudioSettingsDialog</name>
    <message>
        <source>Audio Settings</source>
        <translation>[Àûdîö Séttîñgs lor]</translation>
    </message>
</context>
<context>
    <name>AudioSettingsView</name>
    <message>
        <source>Audio Settings</source>
        <translation>[Àûdîö Séttîñgs lor]</translation>
    </message>
    <message>
        <source>Exercise Name</source>
        <translation>[Éxérçîsé Ñàmé lo]</translation>
    </message>
    <message>
        <source>Exercise name at beginning of set</source>
        <translation>[Éxérçîsé ñàmé àt bégîññîñg öf sét lorem ipsu]</translation>
    </message>
    <message>
        <source>Timing Cues</source>
        <translation>[Tîmîñg Çûés l]</translation>
    </message>
    <message>
        <source>Countdowns and half-way notifications</source>
        <translation>[Çöûñtdöwñs àñd hàlf-wàý ñötîfîçàtîöñs lorem ipsum]</translation>
    </message>
    <message>
        <source>Form Tips</source>
        <translation>[Förm Tîps l]</translation>
    </message>
    <message>
        <source>Guidance on setting up each exercise </source>
        <translation>[Gûîdàñçé öñ séttîñg ûp éàçh éxérçîsé  lorem ipsum]</translation>
    </message>
</context>
<context>
    <name>BodyFlagStatus</name>
    <message>
        <source>red</source>
        <translation>[réd]</translation>
    </message>
    <message>
        <source>green</source>
        <translation>[grééñ]</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>[ýéllöw]</translation>
    </message>
    <message>
        <source>neutral</source>
        <translation>[ñéûtràl]</translation>
    </message>
</context>
<context>
    <name>CachedImage</name>
    <message>
        <source>Image failed to load</source>
        <translation>[Îmàgé fàîléd tö löàd lorem]</translation>
    </message>
</context>
<context>
    <name>CachedVideoPlayer</name>
    <message>
        <source>Oops, something unexpected happened</source>
        <translation>[Ööps, söméthîñg ûñéxpéçtéd hàppéñéd lorem ipsum]</translation>
    </message>
</context>
<context>
    <name>CircularProgressIndicator</name>
    <message>
        <source>Loading</source>
        <translation>[Löàdîñg]</translation>
    </message>
</context>
<context>
    <name>CloseSdkButton</name>
    <message>
        <source>Close</source>
        <translation>[Çlösé]</translation>
    </message>
</context>
<context>
    <name>Count</name>
    <message>
        <source>%1 min</source>
        <translation>[%1 mîñ]</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>[%1 MB]</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation><numerusform>[%n mîñûté l]</numerusform><numerusform>[%n mîñûtés l]</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n exercise(s)</source>
        <translation><numerusform>[%n éxérçîsé l]</numerusform><numerusform>[%n éxérçîsés lo]</numerusform></translation>
    </message>
</context>
<context>
    <name>CustomBackButton</name>
    <message>
        <source>Back</source>
        <translation>[Bàçk]</translation>
    </message>
</context>
<context>
    <name>CustomCloseButton</name>
    <message>
        <source>Close</source>
        <translation>[Çlösé]</translation>
    </message>
</context>
<context>
    <name>CustomSlider</name>
    <message>
        <source>Slider</source>
        <translation>[Slîdér]</translation>
    </message>
</context>
<context>
    <name>DashboardTile</name>
    <message>
        <source>Assessments</source>
        <translation>[Àsséssméñts l]</translation>
    </message>
    <message>
        <source>Assess your movement health with a short series of functional tests.</source>
        <translation>[Àsséss ýöûr mövéméñt héàlth wîth à shört sérîés öf fûñçtîöñàl tésts. lorem ipsum dolor sit am]</translation>
    </message>
    <message>
        <source>Prescriptions</source>
        <translation>[Présçrîptîöñs lo]</translation>
    </message>
    <message>
        <source>See the best exercises for your body, based on your assessment results.</source>
        <translation>[Séé thé bést éxérçîsés för ýöûr bödý, bàséd öñ ýöûr àsséssméñt résûlts. lorem ipsum dolor sit ame]</translation>
    </message>
    <message>
        <source>Session Builder</source>
        <translation>[Séssîöñ Bûîldér lor]</translation>
    </message>
    <message>
        <source>Create a session custom-tailored to challenge you at the right level.</source>
        <translation>[Çréàté à séssîöñ çûstöm-tàîlöréd tö çhàlléñgé ýöû àt thé rîght lévél. lorem ipsum dolor sit ame]</translation>
    </message>
    <message>
        <source>Your Sessions</source>
        <translation>[Ýöûr Séssîöñs lo]</translation>
    </message>
    <message>
        <source>Choose a short pre-made session to improve how you feel, fast.</source>
        <translation>[Çhöösé à shört pré-màdé séssîöñ tö împrövé höw ýöû féél, fàst. lorem ipsum dolor sit]</translation>
    </message>
    <message>
        <source>zafi Health Score</source>
        <translation>[zàfî Héàlth Sçöré lore]</translation>
    </message>
    <message>
        <source>Check in on your movement health to see where to focus next.</source>
        <translation>[Çhéçk îñ öñ ýöûr mövéméñt héàlth tö séé whéré tö föçûs ñéxt. lorem ipsum dolor sit]</translation>
    </message>
</context>
<context>
    <name>DirectoryPage</name>
    <message>
        <source>zafi</source>
        <translation>[zàfî]</translation>
    </message>
    <message>
        <source>Test your moves</source>
        <translation>[Tést ýöûr mövés lor]</translation>
    </message>
    <message>
        <source>Assessments</source>
        <translation>[Àsséssméñts l]</translation>
    </message>
    <message>
        <source>Improve your moves</source>
        <translation>[Împrövé ýöûr mövés lore]</translation>
    </message>
    <message>
        <source>Prescriptions</source>
        <translation>[Présçrîptîöñs lo]</translation>
    </message>
</context>
<context>
    <name>DirectorySection</name>
    <message>
        <source>%1 card</source>
        <translation>[%1 çàrd]</translation>
    </message>
</context>
<context>
    <name>DiscreteSliderValues</name>
    <message>
        <source>Answer</source>
        <translation>[Àñswér]</translation>
    </message>
</context>
<context>
    <name>EmptyImage</name>
    <message>
        <source>No image found</source>
        <translation>[Ñö îmàgé föûñd lor]</translation>
    </message>
</context>
<context>
    <name>EmptyVideo</name>
    <message>
        <source>No video found for this exercise</source>
        <translation>[Ñö vîdéö föûñd för thîs éxérçîsé lorem ipsu]</translation>
    </message>
</context>
<context>
    <name>ErrorEmptyKeysPage</name>
    <message>
        <source>apiKey &amp; userId params are required</source>
        <translation>[àpîKéý &amp; ûsérÎd pàràms àré réqûîréd lorem ipsum]</translation>
    </message>
</context>
<context>
    <name>ErrorScreen</name>
    <message>
        <source>Something went wrong.</source>
        <translation>[Söméthîñg wéñt wröñg. lorem]</translation>
    </message>
    <message>
        <source>GO BACK</source>
        <translation>[GÖ BÀÇK]</translation>
    </message>
</context>
<context>
    <name>HealthDashboardPage</name>
    <message>
        <source>Movement
Health Dashboard</source>
        <translation>[Mövéméñt
Héàlth Dàshböàrd lorem i]</translation>
    </message>
</context>
<context>
    <name>HealthScoreFlagRow</name>
    <message>
        <source>%1, status %2</source>
        <translation>[%1, stàtûs %2 lo]</translation>
    </message>
</context>
<context>
    <name>HealthScoreScreenContent</name>
    <message>
        <source>Health Score</source>
        <translation>[Héàlth Sçöré lo]</translation>
    </message>
    <message>
        <source>Health score %1 out of 100</source>
        <translation>[Héàlth sçöré %1 öût öf 100 lorem i]</translation>
    </message>
    <message>
        <source>Body Segments</source>
        <translation>[Bödý Ségméñts lo]</translation>
    </message>
    <message>
        <source>SEE LESS</source>
        <translation>[SÉÉ LÉSS]</translation>
    </message>
    <message>
        <source>SEE ALL</source>
        <translation>[SÉÉ ÀLL]</translation>
    </message>
</context>
<context>
    <name>IconStatus</name>
    <message>
        <source>Completed</source>
        <translation>[Çömplétéd l]</translation>
    </message>
    <message>
        <source>Not completed</source>
        <translation>[Ñöt çömplétéd lo]</translation>
    </message>
</context>
<context>
    <name>ListItemExercise</name>
    <message>
        <source>About %1</source>
        <translation>[Àböût %1]</translation>
    </message>
</context>
<context>
    <name>NextAssessmentButton</name>
    <message>
        <source>Continue</source>
        <translation>[Çöñtîñûé]</translation>
    </message>
</context>
<context>
    <name>PoweredByBottom</name>
    <message>
        <source>Powered by</source>
        <translation>[Pöwéréd bý l]</translation>
    </message>
</context>
<context>
    <name>PrescriptionAudioSettingsContent</name>
    <message>
        <source>Select the types of audio you'd like to hear during each exercise.</source>
        <translation>[Séléçt thé týpés öf àûdîö ýöû'd lîké tö héàr dûrîñg éàçh éxérçîsé. lorem ipsum dolor sit a]</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>[ÇÖÑFÎRM]</translation>
    </message>
</context>
<context>
    <name>PrescriptionContent</name>
    <message>
        <source>PRESCRIPTION</source>
        <translation>[PRÉSÇRÎPTÎÖÑ lo]</translation>
    </message>
</context>
<context>
    <name>PrescriptionPreviewDialog</name>
    <message>
        <source>Next prescription</source>
        <translation>[Ñéxt présçrîptîöñ lore]</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>[Bàçk]</translation>
    </message>
    <message>
        <source>get ready</source>
        <translation>[gét réàdý l]</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>[Ñéxt]</translation>
    </message>
    <message>
        <source>next prescription</source>
        <translation>[ñéxt présçrîptîöñ lore]</translation>
    </message>
    <message>
        <source>Get ready: %1 starts in %2 seconds</source>
        <translation>[Gét réàdý: %1 stàrts îñ %2 séçöñds lorem ipsum]</translation>
    </message>
</context>
<context>
    <name>PrescriptionsContentList</name>
    <message>
        <source>Prescriptions</source>
        <translation>[Présçrîptîöñs lo]</translation>
    </message>
    <message>
        <source>Assessment-driven exercises curated for you. Try each one for a minute, or more!</source>
        <translation>[Àsséssméñt-drîvéñ éxérçîsés çûràtéd för ýöû. Trý éàçh öñé för à mîñûté, ör möré! lorem ipsum dolor sit amet co]</translation>
    </message>
</context>
<context>
    <name>PrescriptionsEmptyList</name>
    <message>
        <source>You won't have any prescriptions… yet!</source>
        <translation>[Ýöû wöñ't hàvé àñý présçrîptîöñs… ýét! lorem ipsum]</translation>
    </message>
    <message>
        <source>Complete your assessments to get exercises prescribed for you.</source>
        <translation>[Çömplété ýöûr àsséssméñts tö gét éxérçîsés présçrîbéd för ýöû. lorem ipsum dolor sit]</translation>
    </message>
</context>
<context>
    <name>ReliefFlowPage</name>
    <message>
        <source>Infographic</source>
        <translation>[Îñfögràphîç l]</translation>
    </message>
</context>
<context>
    <name>ReliefFlowSuccessPage</name>
    <message>
        <source>Confirmation message</source>
        <translation>[Çöñfîrmàtîöñ méssàgé lorem]</translation>
    </message>
    <message>
        <source>Based on user responses and re-assessments, giving option to go through another circuit or leave for now.</source>
        <translation>[Bàséd öñ ûsér réspöñsés àñd ré-àsséssméñts, gîvîñg öptîöñ tö gö thröûgh àñöthér çîrçûît ör léàvé för ñöw. lorem ipsum dolor sit amet consectetur]</translation>
    </message>
    <message>
        <source>TRY ANOTHER MOVE</source>
        <translation>[TRÝ ÀÑÖTHÉR MÖVÉ lor]</translation>
    </message>
    <message>
        <source>LEAVE FOR NOW</source>
        <translation>[LÉÀVÉ FÖR ÑÖW lo]</translation>
    </message>
</context>
<context>
    <name>ReliefPage</name>
    <message>
        <source>Welcome message</source>
        <translation>[Wélçömé méssàgé lor]</translation>
    </message>
    <message>
        <source>A bit of context to let them know what they're in for.</source>
        <translation>[À bît öf çöñtéxt tö lét thém kñöw whàt théý'ré îñ för. lorem ipsum dolor s]</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>[GÉT STÀRTÉD l]</translation>
    </message>
</context>
<context>
    <name>RoundedButton</name>
    <message>
        <source>Back</source>
        <translation>[Bàçk]</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>[Çlösé]</translation>
    </message>
</context>
<context>
    <name>SessionBuilder</name>
    <message>
        <source>Time</source>
        <translation>[Tîmé]</translation>
    </message>
    <message>
        <source>Select the length of your session:</source>
        <translation>[Séléçt thé léñgth öf ýöûr séssîöñ: lorem ipsum]</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>[Éqûîpméñt l]</translation>
    </message>
    <message>
        <source>Select the equipment available to you.</source>
        <translation>[Séléçt thé éqûîpméñt àvàîlàblé tö ýöû. lorem ipsum]</translation>
    </message>
    <message>
        <source>Body Area</source>
        <translation>[Bödý Àréà l]</translation>
    </message>
    <message>
        <source>Choose what area to work on this session:</source>
        <translation>[Çhöösé whàt àréà tö wörk öñ thîs séssîöñ: lorem ipsum d]</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>[Föçûs]</translation>
    </message>
</context>
<context>
    <name>SessionBuilderInput</name>
    <message>
        <source>BUILD SESSION</source>
        <translation>[BÛÎLD SÉSSÎÖÑ lo]</translation>
    </message>
    <message>
        <source>Session Builder</source>
        <translation>[Séssîöñ Bûîldér lor]</translation>
    </message>
</context>
<context>
    <name>SessionCountdownRow</name>
    <message>
        <source>Back</source>
        <translation>[Bàçk]</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>[Ñéxt]</translation>
    </message>
</context>
<context>
    <name>SessionDetailsPage</name>
    <message>
        <source>Get Started</source>
        <translation>[Gét Stàrtéd l]</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>[Rémövé döwñlöàd lor]</translation>
    </message>
</context>
<context>
    <name>SessionExercisesPage</name>
    <message>
        <source>%1: next exercise, %2</source>
        <translation>[%1: ñéxt éxérçîsé, %2 lorem]</translation>
    </message>
    <message>
        <source>%1 complete</source>
        <translation>[%1 çömplété l]</translation>
    </message>
</context>
<context>
    <name>SessionLoadingPage</name>
    <message>
        <source>building your session</source>
        <translation>[bûîldîñg ýöûr séssîöñ lorem]</translation>
    </message>
    <message>
        <source>Workout not found with attributes selected</source>
        <translation>[Wörköût ñöt föûñd wîth àttrîbûtés séléçtéd lorem ipsum do]</translation>
    </message>
    <message>
        <source>GO BACK</source>
        <translation>[GÖ BÀÇK]</translation>
    </message>
</context>
<context>
    <name>SideText</name>
    <message>
        <source>%1 Side</source>
        <translation>[%1 Sîdé]</translation>
    </message>
</context>
<context>
    <name>TextHelpers</name>
    <message>
        <source>None</source>
        <translation>[Ñöñé]</translation>
    </message>
</context>
<context>
    <name>TimedExerciseInfoButton</name>
    <message>
        <source>Show the count-down</source>
        <translation>[Shöw thé çöûñt-döwñ lorem]</translation>
    </message>
    <message>
        <source>Show the instructions</source>
        <translation>[Shöw thé îñstrûçtîöñs lorem]</translation>
    </message>
</context>
<context>
    <name>TimedExerciseSoundButton</name>
    <message>
        <source>Audio settings</source>
        <translation>[Àûdîö séttîñgs lor]</translation>
    </message>
</context>
<context>
    <name>VideoPlayerControls</name>
    <message>
        <source>Previous</source>
        <translation>[Prévîöûs]</translation>
    </message>
    <message>
        <source>previous exercise</source>
        <translation>[prévîöûs éxérçîsé lore]</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>[Pàûsé]</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>[Plàý]</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>[Ñéxt]</translation>
    </message>
</context>
<context>
    <name>VideoSliderValues</name>
    <message>
        <source>Answer</source>
        <translation>[Àñswér]</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation><numerusform>[%n séçöñd l]</numerusform><numerusform>[%n séçöñds l]</numerusform></translation>
    </message>
</context>
<context>
    <name>WorkoutPregeneratedContent</name>
    <message>
        <source>Your Sessions</source>
        <translation>[Ýöûr Séssîöñs lo]</translation>
    </message>
    <message>
        <source>You don’t have any sessions yet!</source>
        <translation>[Ýöû döñ’t hàvé àñý séssîöñs ýét! lorem ipsu]</translation>
    </message>
    <message>
        <source>Recommended for you</source>
        <translation>[Réçömméñdéd för ýöû lorem]</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionComingUpScreen</name>
    <message>
        <source>Next Exercise</source>
        <translation>[Ñéxt Éxérçîsé lo]</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionCompleteScreen</name>
    <message>
        <source>Close</source>
        <translation>[Çlösé]</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>[Çömplété]</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>[Tîmé]</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>[Éxérçîsés l]</translation>
    </message>
    <message>
        <source>Body Area</source>
        <translation>[Bödý Àréà l]</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>[Föçûs]</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowExerciseScreen</name>
    <message>
        <source>Back</source>
        <translation>[Bàçk]</translation>
    </message>
    <message>
        <source>Leave without finishing?</source>
        <translation>[Léàvé wîthöût fîñîshîñg? lorem i]</translation>
    </message>
    <message>
        <source>If you leave now, this session won't be saved.</source>
        <translation>[Îf ýöû léàvé ñöw, thîs séssîöñ wöñ't bé sàvéd. lorem ipsum dol]</translation>
    </message>
    <message>
        <source>Stay and Finish</source>
        <translation>[Stàý àñd Fîñîsh lor]</translation>
    </message>
    <message>
        <source>Leave Anyway</source>
        <translation>[Léàvé Àñýwàý lo]</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowPhaseScreen</name>
    <message>
        <source>starting in</source>
        <translation>[stàrtîñg îñ l]</translation>
    </message>
</context>
<context>
    <name>ZafiDialog</name>
    <message>
        <source>Close</source>
        <translation>[Çlösé]</translation>
    </message>
</context>
<context>
    <name>zafi::AssessmentCounterModel</name>
    <message>
        <source>%1/%2 complete</source>
        <translation>[%1/%2 çömplété lor]</translation>
    </message>
</context>
<context>
    <name>zafi::AssessmentSeriesPageModel</name>
    <message>
        <source>Question %1/%2</source>
        <translation>[Qûéstîöñ %1/%2 lor]</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>[Çömplété]</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>[Çöñtîñûé]</translation>
    </message>
    <message>
        <source>Leave without finishing?</source>
        <translation>[Léàvé wîthöût fîñîshîñg? lorem i]</translation>
    </message>
    <message>
        <source>If you leave now, your responses won't be saved.</source>
        <translation>[Îf ýöû léàvé ñöw, ýöûr réspöñsés wöñ't bé sàvéd. lorem ipsum dolo]</translation>
    </message>
    <message>
        <source>Stay and Finish</source>
        <translation>[Stàý àñd Fîñîsh lor]</translation>
    </message>
    <message>
        <source>Leave Anyway</source>
        <translation>[Léàvé Àñýwàý lo]</translation>
    </message>
</context>
<context>
    <name>zafi::PrescriptionContentModel</name>
    <message>
        <source>Prescription</source>
        <translation>[Présçrîptîöñ lo]</translation>
    </message>
</context>
<context>
    <name>zafi::SessionDetailsPageModel</name>
    <message>
        <source>Media: measuring…</source>
        <translation>[Médîà: méàsûrîñg… lore]</translation>
    </message>
    <message>
        <source>Media: %1</source>
        <translation>[Médîà: %1 l]</translation>
    </message>
    <message>
        <source>Downloading %1 of %2 files</source>
        <translation>[Döwñlöàdîñg %1 öf %2 fîlés lorem i]</translation>
    </message>
    <message>
        <source>Available offline (%1)</source>
        <translation>[Àvàîlàblé öfflîñé (%1) lorem]</translation>
    </message>
    <message>
        <source>Download for offline</source>
        <translation>[Döwñlöàd för öfflîñé lorem]</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>[Çàñçél]</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>[Trý àgàîñ l]</translation>
    </message>
</context>
<context>
    <name>zafi::SessionExercisesPageModel</name>
    <message>
        <source>Phase %1 / %2</source>
        <translation>[Phàsé %1 / %2 lo]</translation>
    </message>
    <message>
        <source>get ready</source>
        <translation>[gét réàdý l]</translation>
    </message>
    <message>
        <source>take a rest</source>
        <translation>[tàké à rést l]</translation>
    </message>
    <message>
        <source>Last move</source>
        <translation>[Làst mövé l]</translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>[Mövé %1 öf %2 lo]</translation>
    </message>
</context>
<context>
    <name>zafi::WorkoutOfflineDownload</name>
    <message>
        <source>The download stopped: a file could not be fetched. Check your connection and try again.</source>
        <translation>[Thé döwñlöàd stöppéd: à fîlé çöûld ñöt bé fétçhéd. Çhéçk ýöûr çöññéçtîöñ àñd trý àgàîñ. lorem ipsum dolor sit amet conse]</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>[àt léàst %1 l]</translation>
    </message>
    <message>
        <source>size unknown</source>
        <translation>[sîzé ûñkñöwñ lo]</translation>
    </message>
    <message>
        <source>The download did not finish. Try again, or remove it.</source>
        <translation>[Thé döwñlöàd dîd ñöt fîñîsh. Trý àgàîñ, ör rémövé ît. lorem ipsum dolor]</translation>
    </message>
    <message>
        <source>This session needs %1, but your other downloaded sessions leave room for only %2. Remove one of them to make room.</source>
        <translation>[Thîs séssîöñ ñééds %1, bût ýöûr öthér döwñlöàdéd séssîöñs léàvé rööm för öñlý %2. Rémövé öñé öf thém tö màké rööm. lorem ipsum dolor sit amet consectetur adip]</translation>
    </message>
    <message>
        <source>This session needs %1, more than the %2 this device keeps for offline sessions.</source>
        <translation>[Thîs séssîöñ ñééds %1, möré thàñ thé %2 thîs dévîçé kééps för öfflîñé séssîöñs. lorem ipsum dolor sit amet co]</translation>
    </message>
    <message>
        <source>Not enough free space on this device: this session needs %1 more, and %2 are free (%3 must stay free).</source>
        <translation>[Ñöt éñöûgh fréé spàçé öñ thîs dévîçé: thîs séssîöñ ñééds %1 möré, àñd %2 àré fréé (%3 mûst stàý fréé). lorem ipsum dolor sit amet consectetur]</translation>
    </message>
    <message>
        <source>The download could not start: this device's media storage cannot be used.</source>
        <translation>[Thé döwñlöàd çöûld ñöt stàrt: thîs dévîçé's médîà störàgé çàññöt bé ûséd. lorem ipsum dolor sit amet]</translation>
    </message>
    <message>
        <source>A file of this session could not be kept. Try again.</source>
        <translation>[À fîlé öf thîs séssîöñ çöûld ñöt bé képt. Trý àgàîñ. lorem ipsum dolor]</translation>
    </message>
</context>
</TS>
