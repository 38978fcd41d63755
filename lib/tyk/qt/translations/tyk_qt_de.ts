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
        <translation>Zuletzt geöffnete Projekte</translation>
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
        <source>Messages Window</source>
        <translation>Meldungsfenster</translation>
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
        <translation>Hinweise, Warnungen und Fehler</translation>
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
        <source>The Python sub-interpreter could not be created</source>
        <translation>Der Python-Interpreter des Blocks konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>No script</source>
        <translation>Kein Skript</translation>
    </message>
    <message>
        <source>Script interrupted: the run was terminated</source>
        <translation>Skript unterbrochen: Der Programmlauf wurde beendet</translation>
    </message>
    <message>
        <source>%1 connector %2 out of range</source>
        <translation>%1: Anschluss %2 außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Image Writer: cannot save &quot;%1&quot;: %2</source>
        <translation>Bilder schreiben: „%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>no image that can be saved (empty, or not 8 bits per channel)</source>
        <translation>kein speicherbares Bild (leer oder nicht 8 Bit je Kanal)</translation>
    </message>
    <message>
        <source>The unit of type &quot;%1&quot; names the UDP variable &quot;%2&quot;, which no UDP device has (frame and port are 0 to 9); it neither reads nor writes in this run</source>
        <translation>Der Block vom Typ „%1“ nennt die UDP-Variable „%2“, die kein UDP-Gerät hat (Rahmen und Portnummer sind 0 bis 9); er liest und schreibt in diesem Programmlauf nicht</translation>
    </message>
    <message>
        <source>Value Reader: line %1 of &quot;%2&quot; is longer than %3 bytes and is skipped</source>
        <translation>Werte lesen: Zeile %1 von „%2“ ist länger als %3 Byte und wird übersprungen</translation>
    </message>
    <message>
        <source>Value Writer: cannot open &quot;%1&quot;: %2</source>
        <translation>Werte schreiben: „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Value Writer: cannot write to &quot;%1&quot;: %2</source>
        <translation>Werte schreiben: In „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Path Driver: the %1 coupling (%2 %3, %4 with fewer than two elements, min %5, max %6, %7 %8, %9 %10) breaks 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 or 0 &lt;= reset min &lt;= 1; the last valid coupling stays</source>
        <translation>Pfadregler: Die Kopplung für %1 (%2 %3, %4 mit weniger als zwei Elementen, min %5, max %6, %7 %8, %9 %10) verletzt 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 oder 0 &lt;= reset min &lt;= 1; die letzte gültige Kopplung bleibt</translation>
    </message>
    <message>
        <source>Path Driver: the %1 coupling (%2 %3, %4, min %5, max %6, %7 %8, %9 %10) breaks 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 or 0 &lt;= reset min &lt;= 1; the last valid coupling stays</source>
        <translation>Pfadregler: Die Kopplung für %1 (%2 %3, %4, min %5, max %6, %7 %8, %9 %10) verletzt 0 &lt;= min &lt;= max &lt;= 1, delta dphi &gt;= 0 oder 0 &lt;= reset min &lt;= 1; die letzte gültige Kopplung bleibt</translation>
    </message>
    <message>
        <source>Position Driver: the movement %1 is none of 0 to 3; movement 0 starts instead</source>
        <translation>Positionsregler: Die Bewegung %1 ist keine von 0 bis 3; stattdessen beginnt Bewegung 0</translation>
    </message>
    <message>
        <source>A laser scan of %1 ranges is drawn with its first %2 only</source>
        <translation>Von einem Laserscan mit %1 Entfernungen werden nur die ersten %2 gezeichnet</translation>
    </message>
    <message>
        <source>The motor debug dialog received a trace record of %1 sample times whose values cover only %2 of them; it plots those</source>
        <translation>Der Motor-Debug-Dialog hat eine Aufzeichnung mit %1 Abtastzeitpunkten erhalten, deren Werte nur %2 davon abdecken; er zeichnet diese</translation>
    </message>
    <message>
        <source>The stored arm position %1 values long cannot be checked against %2 axes</source>
        <translation>Die gespeicherte Armstellung mit %1 Werten kann nicht mit %2 Achsen verglichen werden</translation>
    </message>
    <message>
        <source>The unit of type &quot;%1&quot; belongs to no robot device; it skips its steps in this run</source>
        <translation>Der Block vom Typ „%1“ gehört zu keinem Robotergerät; er überspringt in diesem Programmlauf seine Schritte</translation>
    </message>
    <message>
        <source>Failed to create plugin for &quot;%1&quot;!</source>
        <translation>Das Plug-in für „%1“ konnte nicht angelegt werden!</translation>
    </message>
    <message>
        <source>No plugins have been defined for &quot;%1&quot;!</source>
        <translation>Für „%1“ ist kein Plug-in festgelegt!</translation>
    </message>
    <message>
        <source>Division by zero!</source>
        <translation>Division durch Null!</translation>
    </message>
    <message>
        <source>Modulo by zero!</source>
        <translation>Modulo durch Null!</translation>
    </message>
    <message>
        <source>The mean filter&apos;s window &quot;n&quot; of %1 is above the limit of %2</source>
        <translation>Das Fenster „n“ des Mittelwertfilters ist mit %1 größer als die Grenze %2</translation>
    </message>
    <message>
        <source>The unit of type &quot;%1&quot; cannot use the channel number %2 of &quot;%3&quot;: the robot&apos;s channels are numbered 0 to 9</source>
        <translation>Der Block vom Typ „%1“ kann die Kanalnummer %2 von „%3“ nicht verwenden: Die Kanäle des Roboters sind von 0 bis 9 nummeriert</translation>
    </message>
    <message>
        <source>no delay token left on the connection</source>
        <translation>auf der Verbindung ist kein Verzögerungswert mehr übrig</translation>
    </message>
    <message>
        <source>schedule loop too long for a firing plan</source>
        <translation>die Ausführungsschleife ist für einen Ausführungsplan zu lang</translation>
    </message>
    <message>
        <source>Error writing to file &quot;%1&quot;: %2</source>
        <translation>Fehler beim Schreiben der Datei „%1“: %2</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot;: a plugin transaction was left open and is closed now</source>
        <translation>Gerät „%1“: Eine Änderung des Plug-ins war noch offen und wird jetzt abgeschlossen</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot;: a plugin transaction was closed that was never opened</source>
        <translation>Gerät „%1“: Eine Änderung des Plug-ins wurde abgeschlossen, die nie begonnen wurde</translation>
    </message>
    <message>
        <source>NetworkManager %1</source>
        <translation>Netzwerkfehler %1</translation>
    </message>
    <message>
        <source>Generated XML string</source>
        <translation>XML-Text erzeugt</translation>
    </message>
    <message>
        <source>Error generating XML string: %1</source>
        <translation>Fehler beim Erzeugen des XML-Texts: %1</translation>
    </message>
    <message>
        <source>Unable to retrieve %1 device type! Make sure the device library provides a toplevel device with the name &quot;%2&quot;!</source>
        <translation>Der Gerätetyp %1 wurde nicht gefunden! Prüfen Sie, ob die Gerätebibliothek ein oberstes Gerät mit dem Namen „%2“ bietet!</translation>
    </message>
    <message>
        <source>The global variable &quot;%1&quot; of the type &quot;%2&quot; is used by the imported subprograms, which expect the type &quot;%3&quot;</source>
        <translation>Die globale Variable „%1“ vom Typ „%2“ wird von den importierten Unterprogrammen verwendet, die den Typ „%3“ erwarten</translation>
    </message>
    <message>
        <source>Error loading map file: %1</source>
        <translation>Fehler beim Laden der Kartendatei: %1</translation>
    </message>
    <message>
        <source>Map file &quot;%1&quot; lacks a &lt;map:imageMap&gt; element!</source>
        <translation>In der Kartendatei „%1“ fehlt das Element &lt;map:imageMap&gt;!</translation>
    </message>
    <message>
        <source>Error loading overlay file &quot;%1&quot;!</source>
        <translation>Fehler beim Laden der Überlagerungsdatei „%1“!</translation>
    </message>
    <message>
        <source>Error parsing source coordinates &quot;%1&quot;!</source>
        <translation>Die Quellkoordinaten „%1“ lassen sich nicht lesen!</translation>
    </message>
    <message>
        <source>Unknown source map key &quot;%1&quot;!</source>
        <translation>Unbekannter Schlüssel „%1“ der Quellkarte!</translation>
    </message>
    <message>
        <source>Error parsing destination coordinates &quot;%1&quot;!</source>
        <translation>Die Zielkoordinaten „%1“ lassen sich nicht lesen!</translation>
    </message>
    <message>
        <source>Error parsing destination &quot;%1&quot;!</source>
        <translation>Das Ziel „%1“ lässt sich nicht lesen!</translation>
    </message>
    <message>
        <source>Unable to create the &quot;%1&quot; widget of actor &quot;%2&quot;: %3</source>
        <translation>Das Element „%1“ des Blocks „%2“ lässt sich nicht anlegen: %3</translation>
    </message>
    <message>
        <source>Cannot find a free name for actor &quot;%1&quot;</source>
        <translation>Für den Block „%1“ findet sich kein freier Name</translation>
    </message>
    <message>
        <source>The global variable &quot;%1&quot; of actor &quot;%2&quot; does not exist!</source>
        <translation>Die globale Variable „%1“ des Blocks „%2“ gibt es nicht!</translation>
    </message>
    <message>
        <source>The view layout of &quot;%1&quot; is no hexadecimal text</source>
        <translation>Die Ansichtsanordnung von „%1“ ist kein Hexadezimaltext</translation>
    </message>
    <message>
        <source>Cannot connect &quot;%1&quot; and &quot;%2&quot; in &quot;%3&quot;: no type conversion available</source>
        <translation>„%1“ und „%2“ in „%3“ lassen sich nicht verbinden: Es gibt keine Typumwandlung</translation>
    </message>
    <message>
        <source>The net into the type cast could not be put back</source>
        <translation>Die Verbindung zur Typumwandlung ließ sich nicht wiederherstellen</translation>
    </message>
    <message>
        <source>The net could not be put back</source>
        <translation>Die Verbindung ließ sich nicht wiederherstellen</translation>
    </message>
    <message>
        <source>The removed net could not be put back into &quot;%1&quot;</source>
        <translation>Die entfernte Verbindung ließ sich nicht wieder in „%1“ einfügen</translation>
    </message>
    <message>
        <source>The global variable &quot;%1&quot; does not exist; the edit is not made</source>
        <translation>Die globale Variable „%1“ gibt es nicht; die Änderung wird nicht vorgenommen</translation>
    </message>
    <message>
        <source>The robot reported %1 values for &quot;%2&quot;; those past the tenth are ignored</source>
        <translation>Der Roboter hat %1 Werte für „%2“ gemeldet; die Werte nach dem zehnten werden nicht beachtet</translation>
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
        <translation>Der Roboter meldet das Ladegerät %1, für das es keine Variablen gibt; seine Werte werden nicht beachtet</translation>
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
        <source>input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>velocity</source>
        <translation>die Geschwindigkeit</translation>
    </message>
    <message>
        <source>angular velocity</source>
        <translation>die Winkelgeschwindigkeit</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>a name in a list of names</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last two names of a list of names</comment>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>tyk::qt::translation::Menu</name>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Sprachen</translation>
    </message>
</context>
<context>
    <name>tyk::qt::translation::MessageText</name>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>a name in a list of names</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last two names of a list of names</comment>
        <translation>%1 und %2</translation>
    </message>
</context>
</TS>
