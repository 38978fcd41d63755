<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>canvo::Actions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create new project</source>
        <translation>Neues Projekt anlegen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Load project from file</source>
        <translation>Projekt aus Datei laden</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current project to file</source>
        <translation>Aktuelles Projekt in Datei speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save current project to another location</source>
        <translation>Aktuelles Projekt an anderem Ort speichern</translation>
    </message>
    <message>
        <source>Se&amp;ttings...</source>
        <translation>Ein&amp;stellungen...</translation>
    </message>
    <message>
        <source>Display the settings of the current project</source>
        <translation>Einstellungen des aktuellen Projekts anzeigen</translation>
    </message>
    <message>
        <source>Close &amp;Tab</source>
        <translation>&amp;Reiter schließen</translation>
    </message>
    <message>
        <source>Close the current tab</source>
        <translation>Aktuellen Reiter schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Shut down the application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <source>&amp;Subprogram From Existing Project...</source>
        <translation>&amp;Unterprogramm aus vorhandenem Projekt...</translation>
    </message>
    <message>
        <source>Import one or more subprograms from another project into this project</source>
        <translation>Ein oder mehrere Unterprogramme aus einem anderen Projekt in dieses Projekt importieren</translation>
    </message>
    <message>
        <source>&amp;Project...</source>
        <translation>&amp;Projekt...</translation>
    </message>
    <message>
        <source>Export the project to a PDF or PostScript file</source>
        <translation>Projekt in eine PDF- oder PostScript-Datei exportieren</translation>
    </message>
    <message>
        <source>&amp;Current Program...</source>
        <translation>&amp;Aktuelles Programm...</translation>
    </message>
    <message>
        <source>Export the current program to a PDF, PostScript or image file</source>
        <translation>Aktuelles Programm in eine PDF-, PostScript- oder Bilddatei exportieren</translation>
    </message>
    <message>
        <source>Create new subprogram</source>
        <translation>Neues Unterprogramm anlegen</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut selection to clipboard</source>
        <translation>Auswahl in die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy selection to clipboard</source>
        <translation>Auswahl in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste clipboard content</source>
        <translation>Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete selection</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>D&amp;elete whole branch</source>
        <translation>Ganzen &amp;Zweig löschen</translation>
    </message>
    <message>
        <source>C&amp;lear Selection</source>
        <translation>Auswahl au&amp;fheben</translation>
    </message>
    <message>
        <source>Deselect all items in the current view</source>
        <translation>Alle Elemente der aktuellen Ansicht abwählen</translation>
    </message>
    <message>
        <source>Clear the selection</source>
        <translation>Die Auswahl aufheben</translation>
    </message>
    <message>
        <source>Si&amp;mulation Mode</source>
        <translation>Si&amp;mulationsmodus</translation>
    </message>
    <message>
        <source>Switch to simulation mode</source>
        <translation>In den Simulationsmodus wechseln</translation>
    </message>
    <message>
        <source>&amp;Interpretation Mode</source>
        <translation>&amp;Interpretationsmodus</translation>
    </message>
    <message>
        <source>Switch to interpretation mode</source>
        <translation>In den Interpretationsmodus wechseln</translation>
    </message>
    <message>
        <source>&amp;Code Generation Mode</source>
        <translation>&amp;Codeerzeugungsmodus</translation>
    </message>
    <message>
        <source>Switch to code generation mode</source>
        <translation>In den Codeerzeugungsmodus wechseln</translation>
    </message>
    <message>
        <source>Close All &amp;Documents</source>
        <translation>Alle &amp;Dokumente schließen</translation>
    </message>
    <message>
        <source>Close All D&amp;ialogs</source>
        <translation>Alle D&amp;ialoge schließen</translation>
    </message>
    <message>
        <source>Dynamic Help</source>
        <translation>Dynamische Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Display the contents of the online help</source>
        <translation>Inhalt der Online-Hilfe anzeigen</translation>
    </message>
    <message>
        <source>&amp;Demonstration projects...</source>
        <translation>&amp;Demonstrationsprojekte...</translation>
    </message>
    <message>
        <source>Display a list of demonstration projects</source>
        <translation>Liste der Demonstrationsprojekte anzeigen</translation>
    </message>
    <message>
        <source>&amp;About %1...</source>
        <translation>&amp;Über %1...</translation>
    </message>
    <message>
        <source>ROVALO %1 View on Internet...</source>
        <translation>ROVALO %1 View im Internet...</translation>
    </message>
    <message>
        <source>Rovalo%1 Simra Pro on Internet...</source>
        <translation>Rovalo%1 Simra Pro im Internet...</translation>
    </message>
    <message>
        <source>Upload current program to Rovalo%1</source>
        <translation>Aktuelles Programm auf Rovalo%1 übertragen</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Disable magnifier</source>
        <translation>Lupe ausschalten</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>&amp;Messages Window</source>
        <translation>&amp;Meldungsfenster</translation>
    </message>
    <message>
        <source>Show &amp;Connector Values</source>
        <translation>&amp;Anschlusswerte anzeigen</translation>
    </message>
    <message>
        <source>Show/hide function block connector values</source>
        <translation>Anschlusswerte der Funktionsblöcke ein-/ausblenden</translation>
    </message>
    <message>
        <source>Show Connector &amp;Descriptions</source>
        <translation>Anschluss&amp;beschreibungen anzeigen</translation>
    </message>
    <message>
        <source>Show/hide function block connector descriptions</source>
        <translation>Anschlussbeschreibungen der Funktionsblöcke ein-/ausblenden</translation>
    </message>
    <message>
        <source>&amp;Device Manager</source>
        <translation>&amp;Geräteverwaltung</translation>
    </message>
    <message>
        <source>Show/hide the device manager</source>
        <translation>Geräteverwaltung ein-/ausblenden</translation>
    </message>
    <message>
        <source>&amp;Undo List</source>
        <translation>&amp;Rückgängig-Liste</translation>
    </message>
    <message>
        <source>Protect project</source>
        <translation>Projekt schützen</translation>
    </message>
    <message>
        <source>&amp;Easy</source>
        <translation>&amp;Einfach</translation>
    </message>
    <message>
        <source>Switch to easy user interface</source>
        <translation>Zur einfachen Benutzeroberfläche wechseln</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>Switch to medium difficult user interface</source>
        <translation>Zur mittelschweren Benutzeroberfläche wechseln</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Fortgeschritten</translation>
    </message>
    <message>
        <source>Switch to advanced user interface</source>
        <translation>Zur fortgeschrittenen Benutzeroberfläche wechseln</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Voreinstellungen...</translation>
    </message>
    <message>
        <source>&amp;Generate code...</source>
        <translation>Code &amp;erzeugen...</translation>
    </message>
    <message>
        <source>Generate code for the current program</source>
        <translation>Code für das aktuelle Programm erzeugen</translation>
    </message>
    <message>
        <source>&amp;Start Main Program</source>
        <translation>&amp;Hauptprogramm starten</translation>
    </message>
    <message>
        <source>Start the main program</source>
        <translation>Das Hauptprogramm starten</translation>
    </message>
    <message>
        <source>S&amp;tart Current Program</source>
        <translation>Aktuelles Programm s&amp;tarten</translation>
    </message>
    <message>
        <source>Start the current program</source>
        <translation>Das aktuelle Programm starten</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Start execution of the program (hold mouse button pressed for more options)</source>
        <translation>Ausführung des Programms starten (für weitere Möglichkeiten Maustaste gedrückt halten)</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>&amp;Pausieren</translation>
    </message>
    <message>
        <source>Suspend execution of the program</source>
        <translation>Ausführung des Programms pausieren</translation>
    </message>
    <message>
        <source>&amp;Terminate</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Terminate execution of the program</source>
        <translation>Ausführung des Programms beenden</translation>
    </message>
    <message>
        <source>Check For &amp;Updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo last action</source>
        <translation>Letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore last action undone</source>
        <translation>Zuletzt rückgängig gemachte Aktion wiederherstellen</translation>
    </message>
    <message>
        <source>Show shadow</source>
        <translation>Schatten anzeigen</translation>
    </message>
</context>
<context>
    <name>canvo::HelpSystem</name>
    <message>
        <source>The help page %1 does not exist.</source>
        <translation>Die Hilfeseite %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>No program of the desktop opens the help page %1.</source>
        <translation>Kein Programm der Arbeitsumgebung kann die Hilfeseite %1 öffnen.</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>canvo::componentlibrary::ActorVariantItem</name>
    <message>
        <source>reader</source>
        <translation>lesen</translation>
    </message>
    <message>
        <source>writer</source>
        <translation>schreiben</translation>
    </message>
</context>
<context>
    <name>canvo::componentlibrary::AddMenu</name>
    <message>
        <source>Global variable...</source>
        <translation>Globale Variable...</translation>
    </message>
</context>
<context>
    <name>canvo::componentlibrary::Buttons</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>This operation is currently not available, because no device is selected.</source>
        <translation>Dieser Befehl ist zurzeit nicht verfügbar, weil kein Gerät ausgewählt ist.</translation>
    </message>
    <message>
        <source>This operation is not available for the variable device.</source>
        <translation>Dieser Befehl ist für das Gerät „Variablen“ nicht verfügbar.</translation>
    </message>
    <message>
        <source>This operation is currently not available, because the device is in use.</source>
        <translation>Dieser Befehl ist zurzeit nicht verfügbar, weil das Gerät verwendet wird.</translation>
    </message>
    <message>
        <source>Remove device %1</source>
        <translation>Gerät %1 entfernen</translation>
    </message>
    <message>
        <source>Rename device %1</source>
        <translation>Gerät %1 umbenennen</translation>
    </message>
    <message>
        <source>Project already contains %1</source>
        <translation>Das Projekt enthält %1 bereits</translation>
    </message>
    <message>
        <source>Device can not be removed since it is used in at least one SDF program.</source>
        <translation>Das Gerät kann nicht entfernt werden, weil es in mindestens einem Blockdiagramm verwendet wird.</translation>
    </message>
    <message>
        <source>Rename device</source>
        <translation>Gerät umbenennen</translation>
    </message>
    <message>
        <source>Save Device As</source>
        <translation>Gerät speichern unter</translation>
    </message>
    <message>
        <source>Lumbra devices</source>
        <translation>Lumbra-Geräte</translation>
    </message>
    <message>
        <source>DeviceType saved to file &quot;%1&quot;</source>
        <translation>Gerätetyp in der Datei „%1“ gespeichert</translation>
    </message>
    <message>
        <source>Error writing to file &quot;%1&quot;: %2</source>
        <translation>Fehler beim Schreiben der Datei „%1“: %2</translation>
    </message>
</context>
<context>
    <name>canvo::componentlibrary::Filter</name>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Enter search term</source>
        <translation>Suchbegriff eingeben</translation>
    </message>
    <message>
        <source>Clear search query</source>
        <translation>Suchbegriff löschen</translation>
    </message>
</context>
<context>
    <name>canvo::componentlibrary::TreeView</name>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
</context>
<context>
    <name>canvo::device::designer::DesignerWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Remove Device</source>
        <translation>Gerät entfernen</translation>
    </message>
    <message>
        <source>Save Device</source>
        <translation>Gerät speichern</translation>
    </message>
    <message>
        <source>Device Designer</source>
        <translation>Geräteentwurf</translation>
    </message>
    <message>
        <source>Existing Devices</source>
        <translation>Vorhandene Geräte</translation>
    </message>
    <message>
        <source>New Device</source>
        <translation>Neues Gerät</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Save device as</source>
        <translation>Gerät speichern unter</translation>
    </message>
    <message>
        <source>Lumbra devices</source>
        <translation>Lumbra-Geräte</translation>
    </message>
    <message>
        <source>Error writing to file &quot;%1&quot;: %2</source>
        <translation>Fehler beim Schreiben der Datei „%1“: %2</translation>
    </message>
</context>
<context>
    <name>canvo::device::designer::PropertiesDelegate</name>
    <message>
        <source>True</source>
        <translation>Wahr</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsch</translation>
    </message>
</context>
<context>
    <name>canvo::device::designer::PropertiesTreeModel</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>canvo::graphics::LineEdit</name>
    <message>
        <source>The value &quot;%1&quot; is not acceptable.</source>
        <translation>Der Wert „%1“ ist nicht zulässig.</translation>
    </message>
</context>
<context>
    <name>canvo::gui::CreateVariableDialog</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>canvo::gui::TimeSliceDialog</name>
    <message>
        <source>Set time slice</source>
        <translation>Zeitscheibe festlegen</translation>
    </message>
</context>
<context>
    <name>canvo::gui::option::Dialog</name>
    <message>
        <source>Preferences</source>
        <translation>Voreinstellungen</translation>
    </message>
</context>
<context>
    <name>canvo::profile::ProfileRegistry</name>
    <message>
        <source>Error loading profile: %1</source>
        <translation>Fehler beim Laden des Profils: %1</translation>
    </message>
    <message>
        <source>Error loading profile: &quot;%1&quot; declares a document type</source>
        <translation>Fehler beim Laden des Profils: „%1“ deklariert einen Dokumenttyp</translation>
    </message>
</context>
<context>
    <name>canvo::project::Device</name>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
    <message>
        <source>Connected to device &quot;%1&quot;.</source>
        <translation>Mit dem Gerät „%1“ verbunden.</translation>
    </message>
    <message>
        <source>Could not connect to device &quot;%1&quot;: %2</source>
        <translation>Keine Verbindung zum Gerät „%1“: %2</translation>
    </message>
    <message>
        <source>Disconnected from device &quot;%1&quot;.</source>
        <translation>Die Verbindung zum Gerät „%1“ wurde getrennt.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot;: a plugin transaction was left open and is closed now.</source>
        <translation>Gerät „%1“: Eine Änderung des Plug-ins war noch offen und wird jetzt abgeschlossen.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot;: a plugin transaction was closed that was never opened.</source>
        <translation>Gerät „%1“: Eine Änderung des Plug-ins wurde abgeschlossen, die nie begonnen wurde.</translation>
    </message>
    <message>
        <source>This is not permitted when the program is running!</source>
        <translation>Das ist nicht erlaubt, während das Programm läuft.</translation>
    </message>
</context>
<context>
    <name>canvo::project::Execution</name>
    <message>
        <source>Main program</source>
        <translation>Hauptprogramm</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; was left running: a block has not returned from its step.</source>
        <translation>Das Programm „%1“ läuft weiter: Ein Block hat seine Arbeit im laufenden Zyklus nicht beendet.</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; has not stopped yet: it cannot be started again.</source>
        <translation>Das Programm „%1“ ist noch nicht gestoppt: Es kann nicht erneut gestartet werden.</translation>
    </message>
    <message>
        <source>Failed to start program: %1</source>
        <translation>Das Programm konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; does not stop: a block has not returned from its step for %2 s.</source>
        <translation>Das Programm „%1“ stoppt nicht: Ein Block hat seine Arbeit im laufenden Zyklus seit %2 s nicht beendet.</translation>
    </message>
</context>
<context>
    <name>canvo::project::Manager</name>
    <message>
        <source>Error compressing project for upload: %1</source>
        <translation>Fehler beim Komprimieren des Projekts für die Übertragung: %1</translation>
    </message>
    <message>
        <source>Error uploading %1: the robot reports no usable address (&quot;%2&quot;)</source>
        <translation>Fehler bei der Übertragung von %1: Der Roboter meldet keine brauchbare Adresse („%2“)</translation>
    </message>
    <message>
        <source>Uploading %1 with %2 bytes to %3</source>
        <translation>%1 wird mit %2 Bytes nach %3 übertragen</translation>
    </message>
    <message>
        <source>Error uploading to %1 : %2</source>
        <translation>Fehler bei der Übertragung nach %1: %2</translation>
    </message>
    <message>
        <source>NetworkManager %1</source>
        <translation>Netzwerkfehler %1</translation>
    </message>
    <message>
        <source>the reply is too large</source>
        <translation>die Antwort ist zu groß</translation>
    </message>
    <message>
        <source>the reply is no JSON document</source>
        <translation>die Antwort ist kein JSON-Dokument</translation>
    </message>
</context>
<context>
    <name>canvo::project::Project</name>
    <message>
        <source>Start &amp;all</source>
        <translation>&amp;Alles starten</translation>
    </message>
    <message>
        <source>Start the main program</source>
        <translation>Das Hauptprogramm starten</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Start the current subprogram</source>
        <translation>Das aktuelle Unterprogramm starten</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>&amp;Pausieren</translation>
    </message>
    <message>
        <source>Suspend the current subprogram</source>
        <translation>Das aktuelle Unterprogramm pausieren</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>Stop the running program</source>
        <translation>Den Programmlauf stoppen</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add a global variable</source>
        <translation>Eine globale Variable hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected global variable</source>
        <translation>Die gewählte globale Variable entfernen</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Rename the selected global variable</source>
        <translation>Die gewählte globale Variable umbenennen</translation>
    </message>
    <message>
        <source>Action is currently not permitted</source>
        <translation>Aktion ist momentan nicht erlaubt</translation>
    </message>
    <message>
        <source>Action not permitted while program is running</source>
        <translation>Aktion ist während des Programmlaufs nicht erlaubt</translation>
    </message>
    <message>
        <source>The project has no main program to start.</source>
        <translation>Das Projekt hat kein Hauptprogramm, das gestartet werden kann.</translation>
    </message>
    <message>
        <source>There is no current program to start.</source>
        <translation>Es gibt kein aktuelles Programm, das gestartet werden kann.</translation>
    </message>
    <message>
        <source>Program not started</source>
        <translation>Programm nicht gestartet</translation>
    </message>
    <message>
        <source>The program was not started: it would wait for ever at a transition whose condition cannot be evaluated. Correct the condition and start again.</source>
        <translation>Das Programm wurde nicht gestartet: Es würde für immer an einer Transition warten, deren Bedingung sich nicht auswerten lässt. Korrigieren Sie die Bedingung und starten Sie erneut.</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; is not connected: its blocks read 0.</source>
        <translation>Das Gerät „%1“ ist nicht verbunden: Seine Blöcke lesen 0.</translation>
    </message>
    <message>
        <source>Add variable</source>
        <translation>Variable hinzufügen</translation>
    </message>
    <message>
        <source>Variable can not be removed because it is used in at least one subprogram.</source>
        <translation>Die Variable kann nicht entfernt werden, da sie in mindestens einem Unterprogramm verwendet wird.</translation>
    </message>
    <message>
        <source>Rename variable</source>
        <translation>Variable umbenennen</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Error loading file &quot;%1&quot;: %2</source>
        <translation>Fehler beim Laden der Datei „%1“: %2</translation>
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
        <source>Error writing to file &quot;%1&quot;: %2</source>
        <translation>Fehler beim Schreiben der Datei „%1“: %2</translation>
    </message>
    <message>
        <source>Uncompressed project saved to file &quot;%1&quot;</source>
        <translation>Unkomprimiertes Projekt in der Datei „%1“ gespeichert</translation>
    </message>
    <message>
        <source>Compressed project saved to file &quot;%1&quot;</source>
        <translation>Komprimiertes Projekt in der Datei „%1“ gespeichert</translation>
    </message>
    <message>
        <source>Set subprogram name to &quot;%1&quot;</source>
        <translation>Unterprogrammname auf „%1“ setzen</translation>
    </message>
    <message>
        <source>Unable to retrieve %1 device type! Make sure the device library provides a toplevel device with the name &quot;%2&quot;!</source>
        <translation>Der Gerätetyp %1 wurde nicht gefunden! Prüfen Sie, ob die Gerätebibliothek ein oberstes Gerät mit dem Namen „%2“ bietet!</translation>
    </message>
    <message>
        <source>Add subprograms</source>
        <translation>Unterprogramme hinzufügen</translation>
    </message>
    <message>
        <source>The global variable &quot;%1&quot; of the type &quot;%2&quot; is used by the imported subprograms, which expect the type &quot;%3&quot;.</source>
        <translation>Die globale Variable „%1“ vom Typ „%2“ wird von den importierten Unterprogrammen verwendet, die den Typ „%3“ erwarten.</translation>
    </message>
</context>
<context>
    <name>canvo::project::ProjectLock</name>
    <message>
        <source>its lock file %1 is a symbolic link; remove the link</source>
        <translation>seine Sperrdatei %1 ist eine symbolische Verknüpfung; entfernen Sie die Verknüpfung</translation>
    </message>
    <message>
        <source>its lock file %1 is not a file; remove it</source>
        <translation>seine Sperrdatei %1 ist keine Datei; entfernen Sie sie</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written</source>
        <translation>in den Ordner %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the lock file %1 could not be made</source>
        <translation>die Sperrdatei %1 konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>canvo::project::SDFView</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>The function blocks cannot be inserted.</source>
        <translation>Die Funktionsblöcke können nicht eingefügt werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 function blocks cannot be inserted. Do you want to continue?</source>
        <translation>
            <numerusform>%n von %1 Funktionsblöcken kann nicht eingefügt werden. Möchten Sie fortfahren?</numerusform>
            <numerusform>%n von %1 Funktionsblöcken können nicht eingefügt werden. Möchten Sie fortfahren?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>canvo::project::SFCToolBar</name>
    <message>
        <source>Main program tools</source>
        <translation>Werkzeuge des Hauptprogramms</translation>
    </message>
</context>
<context>
    <name>canvo::project::SFCView</name>
    <message>
        <source>Insert step/transition (before)</source>
        <translation>Schritt und Transition einfügen (davor)</translation>
    </message>
    <message>
        <source>Insert step/transition (after)</source>
        <translation>Schritt und Transition einfügen (danach)</translation>
    </message>
    <message>
        <source>Insert alternative branch (left)</source>
        <translation>Alternativzweig einfügen (links)</translation>
    </message>
    <message>
        <source>Insert alternative branch (right)</source>
        <translation>Alternativzweig einfügen (rechts)</translation>
    </message>
    <message>
        <source>Insert parallel branch (left)</source>
        <translation>Parallelzweig einfügen (links)</translation>
    </message>
    <message>
        <source>Insert parallel branch (right)</source>
        <translation>Parallelzweig einfügen (rechts)</translation>
    </message>
    <message>
        <source>Insert jump (at the end of branch).</source>
        <translation>Sprung einfügen (am Ende des Zweigs).</translation>
    </message>
</context>
<context>
    <name>canvo::project::Simulation</name>
    <message numerus="yes">
        <source>Cycle figures of subprogram &quot;%1&quot;: %n step(s), %2 late, longest step %3 ms, mean lateness %4 ms</source>
        <translation>
            <numerusform>Zykluswerte des Unterprogramms „%1“: %n Zyklus, %2 verspätet, längster Zyklus %3 ms, mittlere Verspätung %4 ms</numerusform>
            <numerusform>Zykluswerte des Unterprogramms „%1“: %n Zyklen, %2 verspätet, längster Zyklus %3 ms, mittlere Verspätung %4 ms</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Subprogram &quot;%1&quot; falls behind its timeslice: %n of its last %2 steps were late (%3 %).</source>
        <translation>
            <numerusform>Das Unterprogramm „%1“ hält seine Zeitscheibe nicht ein: %n seiner letzten %2 Zyklen war verspätet (%3 %).</numerusform>
            <numerusform>Das Unterprogramm „%1“ hält seine Zeitscheibe nicht ein: %n seiner letzten %2 Zyklen waren verspätet (%3 %).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; %n step(s), %2 late</source>
        <translation>
            <numerusform>„%1“ %n Zyklus, %2 verspätet</numerusform>
            <numerusform>„%1“ %n Zyklen, %2 verspätet</numerusform>
        </translation>
    </message>
    <message>
        <source>Cycle figures: %1</source>
        <translation>Zykluswerte: %1</translation>
    </message>
</context>
<context>
    <name>canvo::project::View</name>
    <message>
        <source>Close Tab</source>
        <translation>Reiter schließen</translation>
    </message>
    <message>
        <source>The main program tab cannot be closed.</source>
        <translation>Der Reiter des Hauptprogramms kann nicht geschlossen werden.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>This will remove the subprogram from the project. Do you want to close the tab?</source>
        <translation>Dadurch wird das Unterprogramm aus dem Projekt entfernt. Möchten Sie den Reiter schließen?</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Subprogram</source>
        <translation>Unterprogramm</translation>
    </message>
    <message>
        <source>Rename Subprogram</source>
        <translation>Unterprogramm umbenennen</translation>
    </message>
    <message>
        <source>New Subprogram</source>
        <translation>Neues Unterprogramm</translation>
    </message>
    <message>
        <source>Empty program</source>
        <translation>Leeres Programm</translation>
    </message>
    <message>
        <source>The program is empty and therefore cannot be exported to PDF format.</source>
        <translation>Das Programm ist leer und kann deshalb nicht als PDF exportiert werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation>Die Datei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The program is empty and therefore cannot be exported to an image.</source>
        <translation>Das Programm ist leer und kann deshalb nicht als Bild exportiert werden.</translation>
    </message>
    <message>
        <source>The image file could not be saved.</source>
        <translation>Die Bilddatei konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>canvo::project::ViewCloseButton</name>
    <message>
        <source>Close tab (Ctrl+Shift+W)</source>
        <translation>Reiter schließen (Strg+Umschalt+W)</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::AddDeviceInstance</name>
    <message>
        <source>Add device &quot;%1&quot;.</source>
        <translation>Gerät „%1“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::AddGlobalVariable</name>
    <message>
        <source>Add global variable &quot;%1&quot;.</source>
        <translation>Globale Variable „%1“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::AddSDFModel</name>
    <message>
        <source>Add subprogram &quot;%1&quot;.</source>
        <translation>Unterprogramm „%1“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::ApplyProjectSettings</name>
    <message>
        <source>Apply project settings.</source>
        <translation>Projekteinstellungen übernehmen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RemoveDeviceInstance</name>
    <message>
        <source>Remove device &quot;%1&quot;.</source>
        <translation>Gerät „%1“ entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RemoveGlobalVariable</name>
    <message>
        <source>Remove global variable &quot;%1&quot;.</source>
        <translation>Globale Variable „%1“ entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RemoveSDFModel</name>
    <message>
        <source>Remove subprogram &quot;%1&quot;.</source>
        <translation>Unterprogramm „%1“ entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RenameGlobalVariable</name>
    <message>
        <source>Rename global variable &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Globale Variable „%1“ in „%2“ umbenennen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RenameSDFModel</name>
    <message>
        <source>Rename subprogram &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Unterprogramm „%1“ in „%2“ umbenennen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::SetGlobalVariableValue</name>
    <message>
        <source>Set value of global variable %1 to %2.</source>
        <translation>Wert der globalen Variable %1 auf %2 setzen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::SetVariableType</name>
    <message>
        <source>Set variable type from &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Variablentyp von „%1“ auf „%2“ setzen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::exportdialogs::PdfPsExportDialog</name>
    <message>
        <source>Full page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>PDF / PostScript export</source>
        <translation>Export als PDF / PostScript</translation>
    </message>
    <message>
        <source>User defined:</source>
        <translation>Benutzerdefiniert:</translation>
    </message>
    <message>
        <source>A3</source>
        <translation>A3</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>US Legal</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <source>Adjusted</source>
        <translation>Angepasst</translation>
    </message>
    <message>
        <source>Resolution (DPI)</source>
        <translation>Auflösung (DPI)</translation>
    </message>
    <message>
        <source>Paper size</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>Choose resolution here</source>
        <translation>Wählen Sie hier die Auflösung</translation>
    </message>
    <message>
        <source>Use this to specify a special resolution</source>
        <translation>Hier können Sie eine eigene Auflösung angeben</translation>
    </message>
    <message>
        <source>Choose paper size here</source>
        <translation>Wählen Sie hier das Papierformat</translation>
    </message>
</context>
<context>
    <name>canvo::project::import::DeviceMappingDialog</name>
    <message>
        <source>(unassigned)</source>
        <translation>(nicht zugeordnet)</translation>
    </message>
    <message>
        <source>Device mapping</source>
        <translation>Gerätezuordnung</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Assigned device</source>
        <translation>Zugeordnetes Gerät</translation>
    </message>
</context>
<context>
    <name>canvo::project::import::SdfDialog</name>
    <message>
        <source>Available subprograms</source>
        <translation>Verfügbare Unterprogramme</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Required but unavailable devices:</source>
        <translation>Benötigte, aber nicht vorhandene Geräte:</translation>
    </message>
    <message>
        <source>Due to the device configuration there is no subprogram that can be imported into this project.</source>
        <translation>Wegen der Gerätekonfiguration gibt es kein Unterprogramm, das sich in dieses Projekt importieren lässt.</translation>
    </message>
    <message>
        <source>Items which are grayed out cannot be imported due to improper device configuration.</source>
        <translation>Grau dargestellte Einträge lassen sich wegen unpassender Gerätekonfiguration nicht importieren.</translation>
    </message>
</context>
<context>
    <name>canvo::project::settings::SettingsDialog</name>
    <message>
        <source>Project Settings</source>
        <translation>Projekteinstellungen</translation>
    </message>
    <message>
        <source>Skill settings</source>
        <translation>Stufen</translation>
    </message>
    <message>
        <source>Device skill level:</source>
        <translation>Stufe der Geräte:</translation>
    </message>
    <message>
        <source>Unit skill level:</source>
        <translation>Stufe der Blöcke:</translation>
    </message>
    <message>
        <source>Type system skill level:</source>
        <translation>Stufe der Datentypen:</translation>
    </message>
    <message>
        <source>no restriction</source>
        <translation>keine Einschränkung</translation>
    </message>
    <message>
        <source>easy</source>
        <translation>einfach</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>mittel</translation>
    </message>
    <message>
        <source>advanced</source>
        <translation>fortgeschritten</translation>
    </message>
    <message>
        <source>expert</source>
        <translation>Experte</translation>
    </message>
</context>
<context>
    <name>canvo::project::settings::SkillSlider</name>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::ActorTypeRegistry</name>
    <message>
        <source>Generic</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>MyFuncBlocks</source>
        <translation>Meine Funktionsblöcke</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::PixmapGenerator</name>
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
</context>
<context>
    <name>canvo::sdf::model::ActorItem</name>
    <message>
        <source>Unable to create the &quot;%1&quot; widget of actor &quot;%2&quot;: %3</source>
        <translation>Das Element „%1“ des Blocks „%2“ lässt sich nicht anlegen: %3</translation>
    </message>
    <message>
        <source>Cannot find a free name for actor &quot;%1&quot;.</source>
        <translation>Für den Block „%1“ findet sich kein freier Name.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::ConnectorItem</name>
    <message>
        <source>The global variable &quot;%1&quot; of actor &quot;%2&quot; does not exist!</source>
        <translation>Die globale Variable „%1“ des Blocks „%2“ gibt es nicht!</translation>
    </message>
    <message>
        <source>remove incident edges</source>
        <translation>angeschlossene Verbindungen entfernen</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::LineItem</name>
    <message>
        <source>Converts %1 to %2.</source>
        <translation>Wandelt %1 in %2 um.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::Model</name>
    <message>
        <source>The view layout of &quot;%1&quot; is no hexadecimal text.</source>
        <translation>Die Ansichtsanordnung von „%1“ ist kein Hexadezimaltext.</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::VariableItem</name>
    <message>
        <source>Set value of &quot;%1&quot; to &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Wert von „%1“ in „%3“ auf „%2“ setzen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddActor</name>
    <message>
        <source>Add unit &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Block „%1“ zu „%2“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddDelay</name>
    <message>
        <source>Add delay between &quot;%1&quot; and &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Verzögerung zwischen „%1“ und „%2“ in „%3“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddNet</name>
    <message>
        <source>Add net between &quot;%1&quot; and &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Verbindung zwischen „%1“ und „%2“ in „%3“ hinzufügen.</translation>
    </message>
    <message>
        <source>A %1 output cannot feed a %2 input.</source>
        <translation>Ein Ausgang vom Typ %1 lässt sich nicht mit einem Eingang vom Typ %2 verbinden.</translation>
    </message>
    <message>
        <source>A %1 output cannot feed an %2 input.</source>
        <translation>Ein Ausgang vom Typ %1 lässt sich nicht mit einem Eingang vom Typ %2 verbinden.</translation>
    </message>
    <message>
        <source>An %1 output cannot feed a %2 input.</source>
        <translation>Ein Ausgang vom Typ %1 lässt sich nicht mit einem Eingang vom Typ %2 verbinden.</translation>
    </message>
    <message>
        <source>An %1 output cannot feed an %2 input.</source>
        <translation>Ein Ausgang vom Typ %1 lässt sich nicht mit einem Eingang vom Typ %2 verbinden.</translation>
    </message>
    <message>
        <source>Two inputs cannot be joined.</source>
        <translation>Zwei Eingänge lassen sich nicht verbinden.</translation>
    </message>
    <message>
        <source>Two outputs cannot be joined.</source>
        <translation>Zwei Ausgänge lassen sich nicht verbinden.</translation>
    </message>
    <message>
        <source>This input is connected already.</source>
        <translation>Dieser Eingang ist schon verbunden.</translation>
    </message>
    <message>
        <source>Cannot connect &quot;%1&quot; and &quot;%2&quot; in &quot;%3&quot;: no type conversion available.</source>
        <translation>„%1“ und „%2“ in „%3“ lassen sich nicht verbinden: Es gibt keine Typumwandlung.</translation>
    </message>
    <message>
        <source>The net into the type cast could not be put back.</source>
        <translation>Die Verbindung zur Typumwandlung ließ sich nicht wiederherstellen.</translation>
    </message>
    <message>
        <source>The net could not be put back.</source>
        <translation>Die Verbindung ließ sich nicht wiederherstellen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddText</name>
    <message>
        <source>Add text &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Text „%1“ zu „%2“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::Move</name>
    <message>
        <source>Move &quot;%1&quot; to (%2, %3) in &quot;%4&quot;.</source>
        <translation>„%1“ in „%4“ nach (%2, %3) verschieben.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveActor</name>
    <message>
        <source>Remove &quot;%1&quot; from &quot;%2&quot;.</source>
        <translation>„%1“ aus „%2“ entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveDelay</name>
    <message>
        <source>Remove delay from &quot;%1&quot;.</source>
        <translation>Verzögerung aus „%1“ entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveNet</name>
    <message>
        <source>Remove net from &quot;%1&quot;.</source>
        <translation>Verbindung aus „%1“ entfernen.</translation>
    </message>
    <message>
        <source>The removed net could not be put back into &quot;%1&quot;.</source>
        <translation>Die entfernte Verbindung ließ sich nicht wieder in „%1“ einfügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveText</name>
    <message>
        <source>Remove text &quot;%1&quot; from &quot;%2&quot;.</source>
        <translation>Text „%1“ aus „%2“ entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::Resize</name>
    <message>
        <source>Resize &quot;%1&quot; to (%2, %3) in &quot;%4&quot;.</source>
        <translation>Größe von „%1“ in „%4“ auf (%2, %3) ändern.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::SetProperty</name>
    <message>
        <source>Set property &quot;%1&quot; of &quot;%2&quot; to &quot;%3&quot; in &quot;%4&quot;.</source>
        <translation>Eigenschaft „%1“ von „%2“ in „%4“ auf „%3“ setzen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::schematic::ActorItem</name>
    <message>
        <source>Display &amp;name</source>
        <translation>&amp;Name anzeigen</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>Show name</source>
        <translation>Name anzeigen</translation>
    </message>
    <message>
        <source>Hide name</source>
        <translation>Name ausblenden</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::schematic::Model</name>
    <message>
        <source>New Text</source>
        <translation>Neues Textfeld</translation>
    </message>
    <message>
        <source>New &amp;text item</source>
        <translation>Neues &amp;Textfeld</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Remove selection</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message>
        <source>Remove net</source>
        <translation>Verbindung entfernen</translation>
    </message>
    <message>
        <source>Remove function block</source>
        <translation>Funktionsblock entfernen</translation>
    </message>
    <message>
        <source>Move selection</source>
        <translation>Auswahl verschieben</translation>
    </message>
    <message>
        <source>Add net</source>
        <translation>Verbindung hinzufügen</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::schematic::NameItem</name>
    <message>
        <source>Rename function block &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>Funktionsblock „%1“ in „%2“ umbenennen</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::schematic::TextItem</name>
    <message>
        <source>Change text from &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Text von „%1“ in „%2“ ändern.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::unitdialog::StateWidget</name>
    <message>
        <source>Inputs</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Ausgänge</translation>
    </message>
    <message>
        <source>Internal state</source>
        <translation>Interner Zustand</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::unitdialog::StateWidgetTable</name>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::unitdialog::StateWidgetTableDebugItem</name>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::unitdialog::StateWidgetTableDelegate</name>
    <message>
        <source>The global variable &quot;%1&quot; does not exist; the edit is not made.</source>
        <translation>Die globale Variable „%1“ gibt es nicht; die Änderung wird nicht vorgenommen.</translation>
    </message>
    <message>
        <source>Set type of &quot;%1&quot; to &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Typ von „%1“ in „%3“ auf „%2“ setzen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::unitdialog::UnitDialog</name>
    <message>
        <source>Simple</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::Model</name>
    <message>
        <source>Main program</source>
        <translation>Hauptprogramm</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; is not acceptable.</source>
        <translation>Der Wert „%1“ ist nicht zulässig.</translation>
    </message>
    <message>
        <source>Step</source>
        <comment>a new step&apos;s name before its number</comment>
        <translation>Schritt</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::TransitionItem</name>
    <message>
        <source>Transition condition &quot;%1&quot; cannot be evaluated.</source>
        <translation>Die Bedingung „%1“ der Transition lässt sich nicht auswerten.</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::actions::InsertBranch</name>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>Insert branch (%1).</source>
        <translation>Zweig einfügen (%1).</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::actions::InsertJump</name>
    <message>
        <source>Insert jump (at end of branch).</source>
        <translation>Sprung einfügen (am Ende des Zweigs).</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::actions::InsertStepTransition</name>
    <message>
        <source>before</source>
        <translation>davor</translation>
    </message>
    <message>
        <source>after</source>
        <translation>danach</translation>
    </message>
    <message>
        <source>Insert step transition (%1).</source>
        <translation>Schritt und Transition einfügen (%1).</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::actions::RemoveItem</name>
    <message>
        <source>Remove item.</source>
        <translation>Element entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::schematic::JumpItemEditor</name>
    <message>
        <source>Set jump destination</source>
        <translation>Sprungziel festlegen</translation>
    </message>
    <message>
        <source>Set jump destination to &quot;%1&quot;</source>
        <translation>Sprungziel auf „%1“ setzen</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::schematic::SDFEditor</name>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>New subprogram…</source>
        <translation>Neues Unterprogramm…</translation>
    </message>
    <message>
        <source>Set subprogram name to &quot;%1&quot;</source>
        <translation>Unterprogrammname auf „%1“ setzen</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::schematic::StepItem</name>
    <message>
        <source>&amp;Go to subprogram</source>
        <translation>&amp;Zum Unterprogramm</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Switch to or create new subprogram</source>
        <translation>Zum Unterprogramm wechseln oder ein neues anlegen</translation>
    </message>
    <message>
        <source>Set &amp;timeslice...</source>
        <translation>&amp;Zeitscheibe festlegen...</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Set timeslice for the subprogram</source>
        <translation>Zeitscheibe des Unterprogramms festlegen</translation>
    </message>
    <message>
        <source>&amp;Rename step</source>
        <translation>Schritt &amp;umbenennen</translation>
    </message>
    <message>
        <source>Type a new name for the step</source>
        <translation>Einen neuen Namen für den Schritt eingeben</translation>
    </message>
    <message>
        <source>&amp;Insert step after</source>
        <translation>Schritt danach &amp;einfügen</translation>
    </message>
    <message>
        <source>Insert a step with its transition after this step</source>
        <translation>Einen Schritt mit seiner Transition nach diesem Schritt einfügen</translation>
    </message>
    <message>
        <source>Set time slice</source>
        <translation>Zeitscheibe festlegen</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::schematic::StepItemEditor</name>
    <message>
        <source>Set step name to &quot;%1&quot;</source>
        <translation>Schrittname auf „%1“ setzen</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::schematic::TransitionItemEditor</name>
    <message>
        <source>Set transition condition to &quot;%1&quot;</source>
        <translation>Bedingung der Transition auf „%1“ setzen</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::schematic::View</name>
    <message>
        <source>Original size</source>
        <translation>Originalgröße</translation>
    </message>
</context>
<context>
    <name>canvo::variablemanager::MainView</name>
    <message>
        <source>Add...</source>
        <translation>Hinzufügen...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>canvo::variablemanager::Model</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Last run</source>
        <translation>Letzter Lauf</translation>
    </message>
    <message>
        <source>Each variable&apos;s value when the last run ended, until the next start; the value column holds what the project stores.</source>
        <translation>Der Wert jeder Variable am Ende des letzten Programmlaufs, bis zum nächsten Start; die Spalte „Wert“ zeigt, was das Projekt speichert.</translation>
    </message>
</context>
<context>
    <name>canvo::variablemanager::Window</name>
    <message>
        <source>Variable manager</source>
        <translation>Variablentabelle</translation>
    </message>
</context>
</TS>
