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
    <name>tyk::qt::translation::FrameworkText</name>
    <message>
        <source>Transition after step &quot;%1&quot;, condition &quot;%2&quot;: %3</source>
        <translation>Transition nach dem Schritt „%1“, Bedingung „%2“: %3</translation>
    </message>
    <message>
        <source>Transition after steps %1, condition &quot;%2&quot;: %3</source>
        <translation>Transition nach den Schritten %1, Bedingung „%2“: %3</translation>
    </message>
    <message>
        <source>Transition at the start of the chart, condition &quot;%1&quot;: %2</source>
        <translation>Transition am Anfang des Ablaufplans, Bedingung „%1“: %2</translation>
    </message>
    <message>
        <source>Unknown variable &quot;%1&quot; at column %2</source>
        <translation>Unbekannte Variable „%1“ in Spalte %2</translation>
    </message>
    <message>
        <source>Unknown variable &quot;%1&quot;</source>
        <translation>Unbekannte Variable „%1“</translation>
    </message>
    <message>
        <source>Variable &quot;%1&quot; of type &quot;%2&quot; is not a truth value at column %3 (compare it, for example &quot;%4 != 0&quot;)</source>
        <translation>Die Variable „%1“ vom Typ „%2“ ist kein Wahrheitswert (Spalte %3); vergleichen Sie sie, zum Beispiel „%4 != 0“</translation>
    </message>
    <message>
        <source>Variable &quot;%1&quot; of type &quot;%2&quot; is not a number at column %3</source>
        <translation>Die Variable „%1“ vom Typ „%2“ ist keine Zahl (Spalte %3)</translation>
    </message>
    <message>
        <source>The condition is empty</source>
        <translation>Die Bedingung ist leer</translation>
    </message>
    <message>
        <source>Unexpected line break at column %1</source>
        <translation>Unerwarteter Zeilenumbruch in Spalte %1</translation>
    </message>
    <message>
        <source>Unexpected white space at column %1</source>
        <translation>Unerwarteter Leerraum in Spalte %1</translation>
    </message>
    <message>
        <source>Unexpected &quot;%1&quot; at column %2: compare with &quot;==&quot;</source>
        <translation>Unerwartetes „%1“ in Spalte %2: Vergleichen Sie mit „==“</translation>
    </message>
    <message>
        <source>Unexpected &quot;%1&quot; at column %2: write &quot;&amp;&amp;&quot;</source>
        <translation>Unerwartetes „%1“ in Spalte %2: Schreiben Sie „&amp;&amp;“</translation>
    </message>
    <message>
        <source>Unexpected &quot;%1&quot; at column %2: write &quot;||&quot;</source>
        <translation>Unerwartetes „%1“ in Spalte %2: Schreiben Sie „||“</translation>
    </message>
    <message>
        <source>Unexpected &quot;%1&quot; at column %2</source>
        <translation>Unerwartetes „%1“ in Spalte %2</translation>
    </message>
    <message>
        <source>Missing &quot;)&quot; for the &quot;(&quot; at column %1</source>
        <translation>Es fehlt die „)“ zur „(“ in Spalte %1</translation>
    </message>
    <message>
        <source>Expected %1 after &quot;%2&quot; at column %3</source>
        <translation>Nach „%2“ in Spalte %3 wird %1 erwartet</translation>
    </message>
    <message>
        <source>Expected %1 at column %2, found &quot;%3&quot;</source>
        <translation>In Spalte %2 wird %1 erwartet, gefunden: „%3“</translation>
    </message>
    <message>
        <source>a condition</source>
        <translation>eine Bedingung</translation>
    </message>
    <message>
        <source>a value</source>
        <translation>ein Wert</translation>
    </message>
    <message>
        <source>a comparison operator</source>
        <translation>ein Vergleichsoperator</translation>
    </message>
    <message>
        <source>the end of the condition</source>
        <translation>das Ende der Bedingung</translation>
    </message>
    <message>
        <source>Number &quot;%1&quot; is too large at column %2 (the largest is 4294967295)</source>
        <translation>Die Zahl „%1“ in Spalte %2 ist zu groß (die größte ist 4294967295)</translation>
    </message>
    <message>
        <source>No robot is known at the address &quot;%1&quot;</source>
        <translation>Unter der Adresse „%1“ ist kein Roboter bekannt</translation>
    </message>
    <message>
        <source>No answer from the robot at &quot;%1&quot;</source>
        <translation>Keine Antwort vom Roboter unter „%1“</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; names no world file</source>
        <translation>Die Adresse „%1“ nennt keine Weltdatei</translation>
    </message>
    <message>
        <source>World file &quot;%1&quot;: the file does not exist</source>
        <translation>Weltdatei „%1“: Die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>Simulation terminated</source>
        <translation>Simulation beendet</translation>
    </message>
    <message>
        <source>Execution thread failed: %1</source>
        <translation>Der Ausführungs-Thread ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Execution thread failed</source>
        <translation>Der Ausführungs-Thread ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unable to determine initial SFC state!</source>
        <translation>Der Anfangszustand des Ablaufplans lässt sich nicht bestimmen.</translation>
    </message>
    <message>
        <source>Failed to add program &quot;%1&quot; to the simulation: %2</source>
        <translation>Das Programm „%1“ konnte nicht in die Simulation aufgenommen werden: %2</translation>
    </message>
    <message>
        <source>Skipping actor &quot;%1&quot;: %2!</source>
        <translation>Der Block „%1“ wird übersprungen: %2!</translation>
    </message>
    <message>
        <source>it has no output connector &quot;value&quot;</source>
        <translation>Er hat keinen Ausgang „value“</translation>
    </message>
    <message>
        <source>it lacks the input connector &quot;new_value&quot; or &quot;write_enable&quot;</source>
        <translation>Ihm fehlt der Eingang „new_value“ oder „write_enable“</translation>
    </message>
    <message>
        <source>there is no global variable &quot;%1&quot;</source>
        <translation>Es gibt keine globale Variable „%1“</translation>
    </message>
    <message>
        <source>Block &quot;%1&quot; says: %2</source>
        <translation>Block „%1“ meldet: %2</translation>
    </message>
    <message>
        <source>Block &quot;%1&quot; reports an error: %2</source>
        <translation>Block „%1“ meldet einen Fehler: %2</translation>
    </message>
    <message>
        <source>Attempt to read from nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Lesen nicht möglich: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to write to nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Schreiben nicht möglich: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to retrieve property &quot;%1&quot; of nonexistent %2 &quot;%3&quot; of actor &quot;%4&quot; (actors do not have configuration variables)!</source>
        <translation>Die Eigenschaft „%1“ ist nicht lesbar: Block „%4“ hat kein Element „%3“ (%2; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to set property &quot;%1&quot; of nonexistent %2 &quot;%3&quot; of actor &quot;%4&quot; (actors do not have configuration variables)!</source>
        <translation>Die Eigenschaft „%1“ ist nicht setzbar: Block „%4“ hat kein Element „%3“ (%2; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to retrieve property &quot;%1&quot; of nonexistent %2 &quot;%3&quot; of %4 &quot;%5&quot;!</source>
        <translation>Die Eigenschaft „%1“ ist nicht lesbar: %4 „%5“ hat kein Element „%3“ (%2)!</translation>
    </message>
    <message>
        <source>Attempt to set property &quot;%1&quot; of nonexistent %2 &quot;%3&quot; of %4 &quot;%5&quot;!</source>
        <translation>Die Eigenschaft „%1“ ist nicht setzbar: %4 „%5“ hat kein Element „%3“ (%2)!</translation>
    </message>
    <message>
        <source>Attempt to read from nonexistent %1 &quot;%2&quot; of %3 &quot;%4&quot;!</source>
        <translation>Lesen nicht möglich: %3 „%4“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>Attempt to write to nonexistent %1 &quot;%2&quot; of %3 &quot;%4&quot;!</source>
        <translation>Schreiben nicht möglich: %3 „%4“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>input connector</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>output connector</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>state variable</source>
        <translation>Zustandsvariable</translation>
    </message>
    <message>
        <source>configuration variable</source>
        <translation>Konfigurationsvariable</translation>
    </message>
    <message>
        <source>actor</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>The robot reported %1 values for &quot;%2&quot;; those past &quot;%39&quot; are ignored</source>
        <translation>Der Roboter hat %1 Werte für „%2“ gemeldet; die Werte nach „%39“ werden nicht beachtet</translation>
    </message>
    <message>
        <source>The stored arm position &quot;pos%1&quot; holds %2 values instead of at most nine pairs; only its first whole pairs of at most nine are sent</source>
        <translation>Die gespeicherte Armstellung „pos%1“ enthält %2 Werte statt höchstens neun Paaren; gesendet werden nur ihre ersten vollständigen Paare, höchstens neun</translation>
    </message>
    <message>
        <source>The fleet command &quot;%1&quot; has an ACTION with a blank or a control character; it is not sent</source>
        <translation>Der Flottenbefehl „%1“ hat eine ACTION mit einem Leerzeichen oder einem Steuerzeichen; er wird nicht gesendet</translation>
    </message>
    <message>
        <source>The robot reports charger %1, which has no variables; its values are ignored</source>
        <translation>Der Roboter meldet die Ladestation %1, für die es keine Variablen gibt; ihre Werte werden nicht beachtet</translation>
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
