<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>AssessmentCompleteDialog</name>
    <message>
        <source>%1 complete</source>
        <translation>%1 completado</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>All Done</source>
        <translation>Todo listo</translation>
    </message>
    <message>
        <source>See All Assessments</source>
        <translation>Ver todas las evaluaciones</translation>
    </message>
</context>
<context>
    <name>AssessmentHeader</name>
    <message>
        <source>Question </source>
        <translation>Pregunta </translation>
    </message>
</context>
<context>
    <name>AssessmentHeaderBar</name>
    <message>
        <source>Info</source>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>AssessmentInfoDialog</name>
    <message>
        <source>How to do %1</source>
        <translation>Cómo hacer %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>AssessmentInput</name>
    <message>
        <source>Right</source>
        <translation>derecho</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>izquierdo</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Confirm Values</source>
        <translation>Confirmar valores</translation>
    </message>
    <message>
        <source>Confirm Side</source>
        <translation>Confirmar lado</translation>
    </message>
</context>
<context>
    <name>AssessmentListItem</name>
    <message>
        <source>Completed. %1</source>
        <translation>Completado. %1</translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesCompleteDialog</name>
    <message>
        <source>%1 complete</source>
        <translation>%1 completado</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>See All Assessments</source>
        <translation>Ver todas las evaluaciones</translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesPage</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>AssessmentsContentList</name>
    <message>
        <source>Assessments</source>
        <translation>Evaluaciones</translation>
    </message>
</context>
<context>
    <name>AudioSettingsContent</name>
    <message>
        <source>Select the types of audio you’d like to hear during each exercise.</source>
        <translation>Elige qué audios quieres escuchar durante cada ejercicio.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>AudioSettingsDialog</name>
    <message>
        <source>Audio Settings</source>
        <translation>Ajustes de audio</translation>
    </message>
</context>
<context>
    <name>AudioSettingsView</name>
    <message>
        <source>Audio Settings</source>
        <translation>Ajustes de audio</translation>
    </message>
    <message>
        <source>Exercise Name</source>
        <translation>Nombre del ejercicio</translation>
    </message>
    <message>
        <source>Exercise name at beginning of set</source>
        <translation>Nombre del ejercicio al empezar cada serie</translation>
    </message>
    <message>
        <source>Timing Cues</source>
        <translation>Avisos de tiempo</translation>
    </message>
    <message>
        <source>Countdowns and half-way notifications</source>
        <translation>Cuentas atrás y avisos a mitad de tiempo</translation>
    </message>
    <message>
        <source>Form Tips</source>
        <translation>Consejos de técnica</translation>
    </message>
    <message>
        <source>Guidance on setting up each exercise </source>
        <translation>Indicaciones para preparar cada ejercicio </translation>
    </message>
</context>
<context>
    <name>BodyFlagStatus</name>
    <message>
        <source>red</source>
        <translation>rojo</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>amarillo</translation>
    </message>
    <message>
        <source>neutral</source>
        <translation>neutro</translation>
    </message>
</context>
<context>
    <name>CachedImage</name>
    <message>
        <source>Image failed to load</source>
        <translation>No se pudo cargar la imagen</translation>
    </message>
</context>
<context>
    <name>CachedVideoPlayer</name>
    <message>
        <source>Oops, something unexpected happened</source>
        <translation>Vaya, ha ocurrido algo inesperado</translation>
    </message>
</context>
<context>
    <name>CircularProgressIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>CloseSdkButton</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>Count</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n exercise(s)</source>
        <translation>
            <numerusform>%n ejercicio</numerusform>
            <numerusform>%n ejercicios</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CustomBackButton</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>CustomCloseButton</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>CustomSlider</name>
    <message>
        <source>Slider</source>
        <translation>Control deslizante</translation>
    </message>
</context>
<context>
    <name>DashboardTile</name>
    <message>
        <source>Assessments</source>
        <translation>Evaluaciones</translation>
    </message>
    <message>
        <source>Assess your movement health with a short series of functional tests.</source>
        <translation>Evalúa tu salud de movimiento con una breve serie de pruebas funcionales.</translation>
    </message>
    <message>
        <source>Prescriptions</source>
        <translation>Prescripciones</translation>
    </message>
    <message>
        <source>See the best exercises for your body, based on your assessment results.</source>
        <translation>Descubre los mejores ejercicios para tu cuerpo según los resultados de tus evaluaciones.</translation>
    </message>
    <message>
        <source>Session Builder</source>
        <translation>Creador de sesiones</translation>
    </message>
    <message>
        <source>Create a session custom-tailored to challenge you at the right level.</source>
        <translation>Crea una sesión a tu medida que te exija en el nivel adecuado.</translation>
    </message>
    <message>
        <source>Your Sessions</source>
        <translation>Tus sesiones</translation>
    </message>
    <message>
        <source>Choose a short pre-made session to improve how you feel, fast.</source>
        <translation>Elige una sesión corta ya preparada y siéntete mejor enseguida.</translation>
    </message>
    <message>
        <source>zafi Health Score</source>
        <translation>Puntuación de salud zafi</translation>
    </message>
    <message>
        <source>Check in on your movement health to see where to focus next.</source>
        <translation>Revisa tu salud de movimiento para saber en qué centrarte a continuación.</translation>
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
        <translation>Pon a prueba tus movimientos</translation>
    </message>
    <message>
        <source>Assessments</source>
        <translation>Evaluaciones</translation>
    </message>
    <message>
        <source>Improve your moves</source>
        <translation>Mejora tus movimientos</translation>
    </message>
    <message>
        <source>Prescriptions</source>
        <translation>Prescripciones</translation>
    </message>
</context>
<context>
    <name>DirectorySection</name>
    <message>
        <source>%1 card</source>
        <translation>Tarjeta %1</translation>
    </message>
</context>
<context>
    <name>DiscreteSliderValues</name>
    <message>
        <source>Answer</source>
        <translation>Respuesta</translation>
    </message>
</context>
<context>
    <name>EmptyImage</name>
    <message>
        <source>No image found</source>
        <translation>No se encontró ninguna imagen</translation>
    </message>
</context>
<context>
    <name>EmptyVideo</name>
    <message>
        <source>No video found for this exercise</source>
        <translation>No hay vídeo para este ejercicio</translation>
    </message>
</context>
<context>
    <name>ErrorEmptyKeysPage</name>
    <message>
        <source>apiKey &amp; userId params are required</source>
        <translation>Se requieren los parámetros apiKey y userId</translation>
    </message>
</context>
<context>
    <name>ErrorScreen</name>
    <message>
        <source>Something went wrong.</source>
        <translation>Algo salió mal.</translation>
    </message>
    <message>
        <source>GO BACK</source>
        <translation>VOLVER</translation>
    </message>
</context>
<context>
    <name>HealthDashboardPage</name>
    <message>
        <source>Movement
Health Dashboard</source>
        <translation>Panel de salud
de movimiento</translation>
    </message>
</context>
<context>
    <name>HealthScoreFlagRow</name>
    <message>
        <source>%1, status %2</source>
        <translation>%1, estado %2</translation>
    </message>
</context>
<context>
    <name>HealthScoreScreenContent</name>
    <message>
        <source>Health Score</source>
        <translation>Puntuación de salud</translation>
    </message>
    <message>
        <source>Health score %1 out of 100</source>
        <translation>Puntuación de salud: %1 de 100</translation>
    </message>
    <message>
        <source>Body Segments</source>
        <translation>Zonas del cuerpo</translation>
    </message>
    <message>
        <source>SEE LESS</source>
        <translation>VER MENOS</translation>
    </message>
    <message>
        <source>SEE ALL</source>
        <translation>VER TODO</translation>
    </message>
</context>
<context>
    <name>IconStatus</name>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>Not completed</source>
        <translation>Sin completar</translation>
    </message>
</context>
<context>
    <name>ListItemExercise</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
</context>
<context>
    <name>NextAssessmentButton</name>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
</context>
<context>
    <name>PoweredByBottom</name>
    <message>
        <source>Powered by</source>
        <translation>Con la tecnología de</translation>
    </message>
</context>
<context>
    <name>PrescriptionAudioSettingsContent</name>
    <message>
        <source>Select the types of audio you&apos;d like to hear during each exercise.</source>
        <translation>Elige qué audios quieres escuchar durante cada ejercicio.</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>CONFIRMAR</translation>
    </message>
</context>
<context>
    <name>PrescriptionContent</name>
    <message>
        <source>PRESCRIPTION</source>
        <translation>PRESCRIPCIÓN</translation>
    </message>
</context>
<context>
    <name>PrescriptionPreviewDialog</name>
    <message>
        <source>Next prescription</source>
        <translation>Siguiente prescripción</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>get ready</source>
        <translation>prepárate</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>next prescription</source>
        <translation>siguiente prescripción</translation>
    </message>
    <message>
        <source>Get ready: %1 starts in %2 seconds</source>
        <translation>Prepárate: %1 empieza en %2 segundos</translation>
    </message>
</context>
<context>
    <name>PrescriptionsContentList</name>
    <message>
        <source>Prescriptions</source>
        <translation>Prescripciones</translation>
    </message>
    <message>
        <source>Assessment-driven exercises curated for you. Try each one for a minute, or more!</source>
        <translation>Ejercicios elegidos para ti a partir de tus evaluaciones. Prueba cada uno durante un minuto, ¡o más!</translation>
    </message>
</context>
<context>
    <name>PrescriptionsEmptyList</name>
    <message>
        <source>You won&apos;t have any prescriptions… yet!</source>
        <translation>Aún no tienes prescripciones… ¡todavía!</translation>
    </message>
    <message>
        <source>Complete your assessments to get exercises prescribed for you.</source>
        <translation>Completa tus evaluaciones para recibir ejercicios prescritos para ti.</translation>
    </message>
</context>
<context>
    <name>ReliefFlowPage</name>
    <message>
        <source>Infographic</source>
        <translation>Infografía</translation>
    </message>
</context>
<context>
    <name>ReliefFlowSuccessPage</name>
    <message>
        <source>Confirmation message</source>
        <translation>Mensaje de confirmación</translation>
    </message>
    <message>
        <source>Based on user responses and re-assessments, giving option to go through another circuit or leave for now.</source>
        <translation>Según tus respuestas y nuevas evaluaciones, puedes hacer otro circuito o dejarlo por ahora.</translation>
    </message>
    <message>
        <source>TRY ANOTHER MOVE</source>
        <translation>PROBAR OTRO MOVIMIENTO</translation>
    </message>
    <message>
        <source>LEAVE FOR NOW</source>
        <translation>SALIR POR AHORA</translation>
    </message>
</context>
<context>
    <name>ReliefPage</name>
    <message>
        <source>Welcome message</source>
        <translation>Mensaje de bienvenida</translation>
    </message>
    <message>
        <source>A bit of context to let them know what they&apos;re in for.</source>
        <translation>Un poco de contexto sobre lo que te espera.</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>EMPEZAR</translation>
    </message>
</context>
<context>
    <name>RoundedButton</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>SessionBuilder</name>
    <message>
        <source>Time</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Select the length of your session:</source>
        <translation>Elige la duración de tu sesión:</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Select the equipment available to you.</source>
        <translation>Elige el material que tienes a mano.</translation>
    </message>
    <message>
        <source>Body Area</source>
        <translation>Zona del cuerpo</translation>
    </message>
    <message>
        <source>Choose what area to work on this session:</source>
        <translation>Elige qué zona trabajar en esta sesión:</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Enfoque</translation>
    </message>
</context>
<context>
    <name>SessionBuilderInput</name>
    <message>
        <source>BUILD SESSION</source>
        <translation>CREAR SESIÓN</translation>
    </message>
    <message>
        <source>Session Builder</source>
        <translation>Creador de sesiones</translation>
    </message>
</context>
<context>
    <name>SessionCountdownRow</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>SessionDetailsPage</name>
    <message>
        <source>Get Started</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Remove download</source>
        <translation>Eliminar descarga</translation>
    </message>
</context>
<context>
    <name>SessionExercisesPage</name>
    <message>
        <source>%1: next exercise, %2</source>
        <translation>%1: siguiente ejercicio, %2</translation>
    </message>
    <message>
        <source>%1 complete</source>
        <translation>%1 completado</translation>
    </message>
</context>
<context>
    <name>SessionLoadingPage</name>
    <message>
        <source>building your session</source>
        <translation>creando tu sesión</translation>
    </message>
    <message>
        <source>Workout not found with attributes selected</source>
        <translation>No se encontró ningún entrenamiento con esas características</translation>
    </message>
    <message>
        <source>GO BACK</source>
        <translation>VOLVER</translation>
    </message>
</context>
<context>
    <name>SideText</name>
    <message>
        <source>%1 Side</source>
        <translation>lado %1</translation>
    </message>
</context>
<context>
    <name>TextHelpers</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>TimedExerciseInfoButton</name>
    <message>
        <source>Show the count-down</source>
        <translation>Mostrar la cuenta atrás</translation>
    </message>
    <message>
        <source>Show the instructions</source>
        <translation>Mostrar las instrucciones</translation>
    </message>
</context>
<context>
    <name>TimedExerciseSoundButton</name>
    <message>
        <source>Audio settings</source>
        <translation>Ajustes de audio</translation>
    </message>
</context>
<context>
    <name>VideoPlayerControls</name>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>previous exercise</source>
        <translation>ejercicio anterior</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
</context>
<context>
    <name>VideoSliderValues</name>
    <message>
        <source>Answer</source>
        <translation>Respuesta</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkoutPregeneratedContent</name>
    <message>
        <source>Your Sessions</source>
        <translation>Tus sesiones</translation>
    </message>
    <message>
        <source>You don’t have any sessions yet!</source>
        <translation>¡Aún no tienes sesiones!</translation>
    </message>
    <message>
        <source>Recommended for you</source>
        <translation>Recomendadas para ti</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionComingUpScreen</name>
    <message>
        <source>Next Exercise</source>
        <translation>Siguiente ejercicio</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionCompleteScreen</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>Ejercicios</translation>
    </message>
    <message>
        <source>Body Area</source>
        <translation>Zona del cuerpo</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Enfoque</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowExerciseScreen</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Leave without finishing?</source>
        <translation>¿Salir sin terminar?</translation>
    </message>
    <message>
        <source>If you leave now, this session won&apos;t be saved.</source>
        <translation>Si sales ahora, esta sesión no se guardará.</translation>
    </message>
    <message>
        <source>Stay and Finish</source>
        <translation>Quedarme y terminar</translation>
    </message>
    <message>
        <source>Leave Anyway</source>
        <translation>Salir de todos modos</translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowPhaseScreen</name>
    <message>
        <source>starting in</source>
        <translation>empieza en</translation>
    </message>
</context>
<context>
    <name>ZafiDialog</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>zafi::AssessmentCounterModel</name>
    <message>
        <source>%1/%2 complete</source>
        <translation>%1/%2 completadas</translation>
    </message>
</context>
<context>
    <name>zafi::AssessmentSeriesPageModel</name>
    <message>
        <source>Question %1/%2</source>
        <translation>Pregunta %1/%2</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Leave without finishing?</source>
        <translation>¿Salir sin terminar?</translation>
    </message>
    <message>
        <source>If you leave now, your responses won&apos;t be saved.</source>
        <translation>Si sales ahora, tus respuestas no se guardarán.</translation>
    </message>
    <message>
        <source>Stay and Finish</source>
        <translation>Quedarme y terminar</translation>
    </message>
    <message>
        <source>Leave Anyway</source>
        <translation>Salir de todos modos</translation>
    </message>
</context>
<context>
    <name>zafi::PrescriptionContentModel</name>
    <message>
        <source>Prescription</source>
        <translation>Prescripción</translation>
    </message>
</context>
<context>
    <name>zafi::SessionDetailsPageModel</name>
    <message>
        <source>Media: measuring…</source>
        <translation>Contenido: calculando…</translation>
    </message>
    <message>
        <source>Media: %1</source>
        <translation>Contenido: %1</translation>
    </message>
    <message>
        <source>Downloading %1 of %2 files</source>
        <translation>Descargando %1 de %2 archivos</translation>
    </message>
    <message>
        <source>Available offline (%1)</source>
        <translation>Disponible sin conexión (%1)</translation>
    </message>
    <message>
        <source>Download for offline</source>
        <translation>Descargar para usar sin conexión</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>zafi::SessionExercisesPageModel</name>
    <message>
        <source>Phase %1 / %2</source>
        <translation>Fase %1 / %2</translation>
    </message>
    <message>
        <source>get ready</source>
        <translation>prepárate</translation>
    </message>
    <message>
        <source>take a rest</source>
        <translation>descansa</translation>
    </message>
    <message>
        <source>Last move</source>
        <translation>Último movimiento</translation>
    </message>
    <message>
        <source>Move %1 of %2</source>
        <translation>Movimiento %1 de %2</translation>
    </message>
</context>
<context>
    <name>zafi::WorkoutOfflineDownload</name>
    <message>
        <source>The download stopped: a file could not be fetched. Check your connection and try again.</source>
        <translation>La descarga se detuvo: no se pudo obtener un archivo. Comprueba tu conexión y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>al menos %1</translation>
    </message>
    <message>
        <source>size unknown</source>
        <translation>tamaño desconocido</translation>
    </message>
    <message>
        <source>The download did not finish. Try again, or remove it.</source>
        <translation>La descarga no terminó. Vuelve a intentarlo o elimínala.</translation>
    </message>
    <message>
        <source>This session needs %1, but your other downloaded sessions leave room for only %2. Remove one of them to make room.</source>
        <translation>Esta sesión necesita %1, pero tus otras sesiones descargadas solo dejan %2 libres. Elimina alguna para hacer sitio.</translation>
    </message>
    <message>
        <source>This session needs %1, more than the %2 this device keeps for offline sessions.</source>
        <translation>Esta sesión necesita %1, más de los %2 que este dispositivo reserva para sesiones sin conexión.</translation>
    </message>
    <message>
        <source>Not enough free space on this device: this session needs %1 more, and %2 are free (%3 must stay free).</source>
        <translation>No hay espacio suficiente en este dispositivo: esta sesión necesita %1 más y hay %2 libres (%3 deben quedar libres).</translation>
    </message>
    <message>
        <source>The download could not start: this device&apos;s media storage cannot be used.</source>
        <translation>La descarga no pudo empezar: no se puede usar el almacenamiento multimedia de este dispositivo.</translation>
    </message>
    <message>
        <source>A file of this session could not be kept. Try again.</source>
        <translation>No se pudo guardar un archivo de esta sesión. Vuelve a intentarlo.</translation>
    </message>
</context>
</TS>
