<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ProtectDialog</name>
    <message>
        <source>Change password</source>
        <translation>Kennwort ändern</translation>
    </message>
    <message>
        <source>Remove password protection</source>
        <translation>Kennwortschutz entfernen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Retype</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>The project is unprotected.</source>
        <translation>Das Projekt ist nicht geschützt.</translation>
    </message>
    <message>
        <source>The project is protected. Password already successfully entered.</source>
        <translation>Das Projekt ist geschützt. Das Kennwort wurde bereits richtig eingegeben.</translation>
    </message>
    <message>
        <source>The project is protected. Enter password to edit protection settings.</source>
        <translation>Das Projekt ist geschützt. Geben Sie das Kennwort ein, um den Schutz zu ändern.</translation>
    </message>
</context>
<context>
    <name>vantel::AboutScreen</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vantel::Actions</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Upload project</source>
        <translation>Projekt übertragen</translation>
    </message>
    <message>
        <source>Upload current project to Rovalo</source>
        <translation>Aktuelles Projekt auf den Rovalo übertragen</translation>
    </message>
</context>
<context>
    <name>vantel::AutoStart</name>
    <message>
        <source>Failed to connect to device &quot;%1&quot;.</source>
        <translation>Die Verbindung zum Gerät „%1“ ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Error connecting</source>
        <translation>Verbindungsfehler</translation>
    </message>
</context>
<context>
    <name>vantel::ExampleNames</name>
    <message>
        <source>Accumulate</source>
        <translation>Aufsummieren</translation>
    </message>
    <message>
        <source>Ahead</source>
        <translation>Geradeaus</translation>
    </message>
    <message>
        <source>Approach</source>
        <translation>Annähern</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mitteln</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Back off</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Zählen</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Verdoppeln</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Fahren</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Folgen</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Losfahren</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Look away</source>
        <translation>Wegdrehen</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Robot</source>
        <translation>Roboter</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Serve</source>
        <translation>Bereitstellen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Drehen</translation>
    </message>
</context>
<context>
    <name>vantel::MainWindow</name>
    <message>
        <source>an editor that could not be identified</source>
        <translation>einem Editor, der sich nicht bestimmen ließ</translation>
    </message>
    <message>
        <source>process %1 (%2) on host %3</source>
        <translation>Prozess %1 (%2) auf dem Rechner %3</translation>
    </message>
    <message>
        <source>%1, since %2</source>
        <translation>%1, seit %2</translation>
    </message>
    <message>
        <source>Rovalo %1 View Projects</source>
        <translation>Rovalo %1 View-Projekte</translation>
    </message>
    <message>
        <source>Compressed Rovalo %1 View Projects (*.%2)</source>
        <translation>Komprimierte Rovalo %1 View-Projekte (*.%2)</translation>
    </message>
    <message>
        <source>Uncompressed Rovalo %1 View Projects (*.%2)</source>
        <translation>Unkomprimierte Rovalo %1 View-Projekte (*.%2)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>PostScript document (*.ps)</source>
        <translation>PostScript-Dokument (*.ps)</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>%1 (deleted or moved)[*] - %2</source>
        <translation>%1 (gelöscht oder verschoben)[*] - %2</translation>
    </message>
    <message>
        <source>%1 (read-only)[*] - %2</source>
        <translation>%1 (schreibgeschützt)[*] - %2</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not find Rovalo device.</source>
        <translation>Das Gerät Rovalo wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not load Rovalo device.</source>
        <translation>Das Gerät Rovalo konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>The file %1 could not be found. Please check whether the filename is correct and try again.</source>
        <translation>Die Datei %1 wurde nicht gefunden. Bitte prüfen Sie den Dateinamen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file %1 failed to load. Please see the message window for details.</source>
        <translation>Die Datei %1 konnte nicht geladen werden. Einzelheiten finden Sie im Meldungsfenster.</translation>
    </message>
    <message>
        <source>%1 was deleted or moved away while it was open: Save writes it again or elsewhere.</source>
        <translation>%1 wurde gelöscht oder verschoben, während die Datei geöffnet war: Speichern schreibt sie erneut oder an eine andere Stelle.</translation>
    </message>
    <message>
        <source>Opened %1 in %2 msecs</source>
        <translation>%1 in %2 ms geöffnet</translation>
    </message>
    <message>
        <source>%1 was marked as open by %2, which no longer runs: this editor has taken it over.</source>
        <translation>%1 war als geöffnet markiert von %2, der nicht mehr läuft: Dieser Editor hat die Markierung übernommen.</translation>
    </message>
    <message>
        <source>%1 could not be marked as open (%2): another editor that opens it is not warned.</source>
        <translation>%1 konnte nicht als geöffnet markiert werden (%2): Ein anderer Editor, der die Datei öffnet, wird nicht gewarnt.</translation>
    </message>
    <message>
        <source>%1 is open in another editor: %2.</source>
        <translation>%1 ist in einem anderen Editor geöffnet: %2.</translation>
    </message>
    <message>
        <source>Open it read-only (it is then not saved over; Save As saves a copy), open it anyway (each editor&apos;s save may then overwrite the other&apos;s changes), or cancel?</source>
        <translation>Möchten Sie die Datei schreibgeschützt öffnen (sie wird dann nicht überschrieben; „Speichern unter...“ speichert eine Kopie), trotzdem öffnen (dann kann das Speichern in einem Editor die Änderungen des anderen überschreiben) oder abbrechen?</translation>
    </message>
    <message>
        <source>Open &amp;Read-Only</source>
        <translation>&amp;Schreibgeschützt öffnen</translation>
    </message>
    <message>
        <source>Open &amp;Anyway</source>
        <translation>&amp;Trotzdem öffnen</translation>
    </message>
    <message>
        <source>%1 has a recovery copy with changes that were not saved when an editor was ended on %2.</source>
        <translation>Zu %1 gibt es eine Wiederherstellungskopie mit Änderungen, die nicht gespeichert waren, als ein Editor am %2 beendet wurde.</translation>
    </message>
    <message>
        <source>Open the recovery copy (its changes are then shown unsaved; Save writes them to the project), or discard it and open the project as it was last saved?</source>
        <translation>Möchten Sie die Wiederherstellungskopie öffnen (ihre Änderungen erscheinen dann als nicht gespeichert; Speichern schreibt sie in das Projekt) oder die Kopie verwerfen und das Projekt so öffnen, wie es zuletzt gespeichert wurde?</translation>
    </message>
    <message>
        <source>Open &amp;Recovery Copy</source>
        <translation>&amp;Wiederherstellungskopie öffnen</translation>
    </message>
    <message>
        <source>&amp;Discard Recovery Copy</source>
        <translation>Wiederherstellungskopie &amp;verwerfen</translation>
    </message>
    <message>
        <source>Ending on signal %1.</source>
        <translation>Beendet durch Signal %1.</translation>
    </message>
    <message>
        <source>Ending on signal %1: the unsaved changes are in %2.</source>
        <translation>Beendet durch Signal %1: Die nicht gespeicherten Änderungen stehen in %2.</translation>
    </message>
    <message>
        <source>Ending on signal %1: the unsaved changes could not be written to %2.</source>
        <translation>Beendet durch Signal %1: Die nicht gespeicherten Änderungen konnten nicht in %2 geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 was deleted or moved away since this editor opened or last saved it.</source>
        <translation>%1 wurde gelöscht oder verschoben, seit dieser Editor die Datei geöffnet oder zuletzt gespeichert hat.</translation>
    </message>
    <message>
        <source>Write it again where it was, save it elsewhere, or cancel?</source>
        <translation>Möchten Sie die Datei erneut an ihrer bisherigen Stelle schreiben, an anderer Stelle speichern oder abbrechen?</translation>
    </message>
    <message>
        <source>&amp;Write Again</source>
        <translation>&amp;Erneut schreiben</translation>
    </message>
    <message>
        <source>Save &amp;Elsewhere...</source>
        <translation>&amp;An anderer Stelle speichern...</translation>
    </message>
    <message>
        <source>%1 was changed on disk since this editor opened or last saved it.</source>
        <translation>%1 wurde auf dem Datenträger geändert, seit dieser Editor die Datei geöffnet oder zuletzt gespeichert hat.</translation>
    </message>
    <message>
        <source>Overwrite those changes with your version, save your version elsewhere, or cancel?</source>
        <translation>Möchten Sie diese Änderungen mit Ihrer Fassung überschreiben, Ihre Fassung an anderer Stelle speichern oder abbrechen?</translation>
    </message>
    <message>
        <source>Overwrite those changes with your version, save your version elsewhere, reload the file, or cancel?</source>
        <translation>Möchten Sie diese Änderungen mit Ihrer Fassung überschreiben, Ihre Fassung an anderer Stelle speichern, die Datei neu laden oder abbrechen?</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>&amp;Überschreiben</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>%1 is open read-only: it is not saved over.</source>
        <translation>%1 ist schreibgeschützt geöffnet: Die Datei wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>Save your version under another name with Save As.</source>
        <translation>Speichern Sie Ihre Fassung mit „Speichern unter...“ unter einem anderen Namen.</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>%1 was changed on disk by another editor or program.</source>
        <translation>%1 wurde von einem anderen Editor oder Programm auf dem Datenträger geändert.</translation>
    </message>
    <message>
        <source>Reload it and discard your unsaved changes, or keep your version? Saving your version asks before it overwrites the file.</source>
        <translation>Möchten Sie die Datei neu laden und Ihre nicht gespeicherten Änderungen verwerfen oder Ihre Fassung behalten? Wenn Sie Ihre Fassung speichern, werden Sie vor dem Überschreiben der Datei gefragt.</translation>
    </message>
    <message>
        <source>Reload it to see the changes?</source>
        <translation>Möchten Sie die Datei neu laden, um die Änderungen zu sehen?</translation>
    </message>
    <message>
        <source>&amp;Keep My Version</source>
        <translation>Meine Fassung &amp;behalten</translation>
    </message>
    <message>
        <source>&amp;Keep As Shown</source>
        <translation>&amp;Wie angezeigt lassen</translation>
    </message>
    <message>
        <source>You have a copy of this example: %1</source>
        <translation>Sie haben eine Kopie dieses Beispiels: %1</translation>
    </message>
    <message>
        <source>Open your copy, or a fresh copy of the example beside it?</source>
        <translation>Möchten Sie Ihre Kopie öffnen oder daneben eine neue Kopie des Beispiels anlegen?</translation>
    </message>
    <message>
        <source>Open &amp;My Copy</source>
        <translation>&amp;Meine Kopie öffnen</translation>
    </message>
    <message>
        <source>&amp;Fresh Copy</source>
        <translation>&amp;Neue Kopie</translation>
    </message>
    <message>
        <source>The example %1 could not be copied to %2.</source>
        <translation>Das Beispiel %1 konnte nicht nach %2 kopiert werden.</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>Overwrite it anyway? The other editor&apos;s next save may then overwrite your version.</source>
        <translation>Möchten Sie die Datei trotzdem überschreiben? Das nächste Speichern im anderen Editor kann dann Ihre Fassung überschreiben.</translation>
    </message>
    <message>
        <source>The project has been modified.
Do you want to save your changes?</source>
        <translation>Das Projekt wurde geändert.
Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Choose Project</source>
        <translation>Projekt wählen</translation>
    </message>
    <message>
        <source>Invalid project</source>
        <translation>Ungültiges Projekt</translation>
    </message>
    <message>
        <source>The specified project could not be loaded.</source>
        <translation>Das angegebene Projekt konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Specify file name</source>
        <translation>Dateinamen angeben</translation>
    </message>
    <message numerus="yes">
        <source>%n further error(s) followed; see the message window.</source>
        <translation>
            <numerusform>%n weiterer Fehler folgte; Sie finden ihn im Meldungsfenster.</numerusform>
            <numerusform>%n weitere Fehler folgten; Sie finden sie im Meldungsfenster.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vantel::RovaloTask</name>
    <message>
        <source>Rovalo IP address:</source>
        <translation>IP-Adresse des Rovalo:</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Übertragen</translation>
    </message>
</context>
<context>
    <name>vantel::SplashScreen</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>%1 wird geladen</translation>
    </message>
</context>
<context>
    <name>vantel::Telnet</name>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Invalid package name: %1</source>
        <translation>Ungültiger Paketname: %1</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>vantel::menu::Edit</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>vantel::menu::Extras</name>
    <message>
        <source>&amp;Extras</source>
        <translation>E&amp;xtras</translation>
    </message>
</context>
<context>
    <name>vantel::menu::File</name>
    <message>
        <source>No examples in %1</source>
        <translation>Keine Beispiele in %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;Example</source>
        <translation>&amp;Beispiel öffnen</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
</context>
<context>
    <name>vantel::menu::Help</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>vantel::menu::Rovalo</name>
    <message>
        <source>&amp;Rovalo</source>
        <translation>&amp;Rovalo</translation>
    </message>
</context>
<context>
    <name>vantel::menu::Simulation</name>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simulation</translation>
    </message>
</context>
<context>
    <name>vantel::menu::View</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
</context>
<context>
    <name>vantel::menu::Window</name>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Dialogs</source>
        <translation>Dialoge</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>vantel::toolbar::Bar</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
</context>
<context>
    <name>vantel::toolbar::DummyRovaloWidget</name>
    <message>
        <source>No Rovalo available</source>
        <translation>Kein Rovalo verfügbar</translation>
    </message>
</context>
<context>
    <name>vantel::uploader::Debug</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>vantel::uploader::Options</name>
    <message>
        <source>Upload &amp; Execute</source>
        <translation>Übertragen und ausführen</translation>
    </message>
    <message>
        <source>Debug interval</source>
        <translation>Abfrageintervall</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Ignore interpreter out of date</source>
        <translation>Veralteten Interpreter nicht beachten</translation>
    </message>
</context>
<context>
    <name>vantel::uploader::View</name>
    <message>
        <source>Loading types</source>
        <translation>Typen werden geladen</translation>
    </message>
    <message>
        <source>Loading actor types</source>
        <translation>Blocktypen werden geladen</translation>
    </message>
    <message>
        <source>Loading devices</source>
        <translation>Geräte werden geladen</translation>
    </message>
    <message>
        <source>Loading project</source>
        <translation>Projekt wird geladen</translation>
    </message>
    <message>
        <source>Successfully connected to all devices</source>
        <translation>Mit allen Geräten verbunden</translation>
    </message>
    <message>
        <source>Starting program</source>
        <translation>Programm wird gestartet</translation>
    </message>
    <message>
        <source>Disconnecting devices</source>
        <translation>Geräte werden getrennt</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Upload current project</source>
        <translation>Aktuelles Projekt übertragen</translation>
    </message>
    <message>
        <source>Refresh FTP view</source>
        <translation>FTP-Ansicht aktualisieren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Current action terminated</source>
        <translation>Aktueller Vorgang beendet</translation>
    </message>
    <message>
        <source>Please remove %1 from the current project.</source>
        <translation>Bitte entfernen Sie %1 aus dem aktuellen Projekt.</translation>
    </message>
    <message>
        <source>Improper device configuration</source>
        <translation>Unpassende Gerätekonfiguration</translation>
    </message>
    <message>
        <source>Upload %1</source>
        <translation>%1 übertragen</translation>
    </message>
    <message>
        <source>No transfer to the robot is available: nothing was sent.</source>
        <translation>Keine Übertragung zum Roboter möglich: Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Refreshing</source>
        <translation>Wird aktualisiert</translation>
    </message>
    <message>
        <source>No listing of the robot is available: nothing was requested.</source>
        <translation>Kein Inhaltsverzeichnis des Roboters verfügbar: Es wurde nichts angefragt.</translation>
    </message>
    <message>
        <source>New IP address: %1</source>
        <translation>Neue IP-Adresse: %1</translation>
    </message>
    <message>
        <source>Invalid IP address: %1</source>
        <translation>Ungültige IP-Adresse: %1</translation>
    </message>
    <message>
        <source>Program path refused: %1</source>
        <translation>Programmpfad abgelehnt: %1</translation>
    </message>
    <message>
        <source>Execute %1</source>
        <translation>%1 ausführen</translation>
    </message>
    <message>
        <source>Telnet session started</source>
        <translation>Telnet-Sitzung gestartet</translation>
    </message>
    <message>
        <source>Logged in.</source>
        <translation>Angemeldet.</translation>
    </message>
    <message>
        <source>Interpreter version %1</source>
        <translation>Interpreter-Version %1</translation>
    </message>
    <message>
        <source>Interpreter out of date.</source>
        <translation>Der Interpreter ist veraltet.</translation>
    </message>
    <message>
        <source>Rovalo View Interpreter</source>
        <translation>Rovalo View Interpreter</translation>
    </message>
    <message>
        <source>Interpreter is out of date. Please update vantel%1 package.</source>
        <translation>Der Interpreter ist veraltet. Bitte aktualisieren Sie das Paket vantel%1.</translation>
    </message>
    <message>
        <source>Interpreter stopped.</source>
        <translation>Interpreter gestoppt.</translation>
    </message>
</context>
</TS>
