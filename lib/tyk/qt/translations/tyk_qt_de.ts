<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QUndoStack</name>
    <message>
        <source>Redo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>tyk::qt::FileHistory</name>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
</context>
<context>
    <name>tyk::qt::FileHistory2</name>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>&amp;Zuletzt geöffnete Projekte</translation>
    </message>
</context>
<context>
    <name>tyk::qt::log::Log</name>
    <message>
        <source>Debug: </source>
        <translation>Fehlersuche: </translation>
    </message>
    <message>
        <source>Note: </source>
        <translation>Hinweis: </translation>
    </message>
    <message>
        <source>Warning: </source>
        <translation>Warnung: </translation>
    </message>
    <message>
        <source>Error: </source>
        <translation>Fehler: </translation>
    </message>
    <message>
        <source>Severe: </source>
        <translation>Schwerer Fehler: </translation>
    </message>
    <message>
        <source>Simulation terminated</source>
        <translation>Simulation beendet</translation>
    </message>
    <message>
        <source>Execution thread failed</source>
        <translation>Der Ausführungs-Thread ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unable to determine initial SFC state!</source>
        <translation>Der Anfangszustand des Ablaufplans lässt sich nicht bestimmen.</translation>
    </message>
</context>
<context>
    <name>tyk::qt::log::Window</name>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Anzeigen:</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warnings and errors</source>
        <translation>Warnungen und Fehler</translation>
    </message>
    <message>
        <source>Information, warnings and errors</source>
        <translation>Informationen, Warnungen und Fehler</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message>
        <source>Everything (debug)</source>
        <translation>Alles (Fehlersuche)</translation>
    </message>
</context>
<context>
    <name>tyk::qt::translation::Menu</name>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Sprachen</translation>
    </message>
</context>
</TS>
