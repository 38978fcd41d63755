<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>canvo::project::Project</name>
    <message>
        <source>Add variable</source>
        <translation>Variable hinzufügen</translation>
    </message>
    <message>
        <source>Rename variable</source>
        <translation>Variable umbenennen</translation>
    </message>
    <message>
        <source>Variable can not be removed because it is used in at least one subprogram.</source>
        <translation>Die Variable kann nicht entfernt werden, da sie in mindestens einem Unterprogramm verwendet wird.</translation>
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
        <source>Start &amp;all</source>
        <translation>&amp;Alles starten</translation>
    </message>
    <message>
        <source>Start main program.</source>
        <translation>Hauptprogramm starten.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Start current subprogram.</source>
        <translation>Aktuelles Unterprogramm starten.</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>&amp;Pausieren</translation>
    </message>
    <message>
        <source>Suspend current subprogram.</source>
        <translation>Aktuelles Unterprogramm pausieren.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>Stop current program.</source>
        <translation>Aktuelles Programm stoppen.</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add global variable.</source>
        <translation>Globale Variable hinzufügen.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove global variable.</source>
        <translation>Globale Variable entfernen.</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Rename global variable.</source>
        <translation>Globale Variable umbenennen.</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Set subprogram name to &quot;%1&quot;</source>
        <translation>Unterprogrammname auf &quot;%1&quot; setzen</translation>
    </message>
</context>
<context>
    <name>canvo::project::Device</name>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::AddSDFModel</name>
    <message>
        <source>Add subprogram &quot;%1&quot;.</source>
        <translation>Unterprogramm &quot;%1&quot; hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RemoveSDFModel</name>
    <message>
        <source>Remove subprogram &quot;%1&quot;.</source>
        <translation>Unterprogramm &quot;%1&quot; entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RenameSDFModel</name>
    <message>
        <source>Rename subprogram &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Unterprogramm &quot;%1&quot; in &quot;%2&quot; umbenennen.</translation>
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
    <name>canvo::project::actions::AddGlobalVariable</name>
    <message>
        <source>Add global variable &quot;%1&quot;.</source>
        <translation>Globale Variable &quot;%1&quot; hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RemoveGlobalVariable</name>
    <message>
        <source>Remove global variable &quot;%1&quot;.</source>
        <translation>Globale Variable &quot;%1&quot; entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::RenameGlobalVariable</name>
    <message>
        <source>Rename global variable &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Globale Variable &quot;%1&quot; in &quot;%2&quot; umbenennen.</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::SetVariableType</name>
    <message>
        <source>Set variable type from &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Variablentyp von &quot;%1&quot; auf &quot;%2&quot; setzen.</translation>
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
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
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
        <translation>Aktuelles Programm auf Rovalo%1 laden</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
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
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Suspend execution of the program</source>
        <translation>Ausführung des Programms anhalten</translation>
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
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>canvo::project::actions::AddDeviceInstance</name>
    <message>
        <source>Add device "%1".</source>
        <translation>Gerät "%1" hinzufügen.</translation>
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
    <name>canvo::sfc::model::Model</name>
    <message>
        <source>Main program</source>
        <translation>Hauptprogramm</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::actions::InsertBranch</name>
    <message>
        <source>Insert branch (%1).</source>
        <translation>Zweig einfügen (%1).</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
</context>
<context>
    <name>canvo::sfc::model::actions::InsertStepTransition</name>
    <message>
        <source>Insert step transition (%1).</source>
        <translation>Schritt und Transition einfügen (%1).</translation>
    </message>
    <message>
        <source>before</source>
        <translation>davor</translation>
    </message>
    <message>
        <source>after</source>
        <translation>danach</translation>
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
    <name>canvo::sfc::model::actions::RemoveItem</name>
    <message>
        <source>Remove item.</source>
        <translation>Element entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddActor</name>
    <message>
        <source>Add unit &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Einheit &quot;%1&quot; zu &quot;%2&quot; hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddNet</name>
    <message>
        <source>Add net between &quot;%1&quot; and &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Netz zwischen &quot;%1&quot; und &quot;%2&quot; in &quot;%3&quot; hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddText</name>
    <message>
        <source>Add text &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Text &quot;%1&quot; zu &quot;%2&quot; hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::Move</name>
    <message>
        <source>Move &quot;%1&quot; to (%2, %3) in &quot;%4&quot;.</source>
        <translation>&quot;%1&quot; in &quot;%4&quot; nach (%2, %3) verschieben.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::Resize</name>
    <message>
        <source>Resize &quot;%1&quot; to (%2, %3) in &quot;%4&quot;.</source>
        <translation>Größe von &quot;%1&quot; in &quot;%4&quot; auf (%2, %3) ändern.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveActor</name>
    <message>
        <source>Remove &quot;%1&quot; from &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; aus &quot;%2&quot; entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveNet</name>
    <message>
        <source>Remove net from &quot;%1&quot;.</source>
        <translation>Netz aus &quot;%1&quot; entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveText</name>
    <message>
        <source>Remove text &quot;%1&quot; from &quot;%2&quot;.</source>
        <translation>Text &quot;%1&quot; aus &quot;%2&quot; entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::SetProperty</name>
    <message>
        <source>Set property &quot;%1&quot; of &quot;%2&quot; to &quot;%3&quot; in &quot;%4&quot;.</source>
        <translation>Eigenschaft &quot;%1&quot; von &quot;%2&quot; in &quot;%4&quot; auf &quot;%3&quot; setzen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::AddDelay</name>
    <message>
        <source>Add delay between &quot;%1&quot; and &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Verzögerung zwischen &quot;%1&quot; und &quot;%2&quot; in &quot;%3&quot; hinzufügen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::actions::RemoveDelay</name>
    <message>
        <source>Remove delay from &quot;%1&quot;.</source>
        <translation>Verzögerung aus &quot;%1&quot; entfernen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::VariableItem</name>
    <message>
        <source>Set value of &quot;%1&quot; to &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Wert von &quot;%1&quot; in &quot;%3&quot; auf &quot;%2&quot; setzen.</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::ConnectorItem</name>
    <message>
        <source>remove incident edges</source>
        <translation>anliegende Kanten entfernen</translation>
    </message>
</context>
<context>
    <name>canvo::sdf::model::Model</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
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
    <name>canvo::sdf::unitdialog::StateWidgetTableDelegate</name>
    <message>
        <source>Set type of &quot;%1&quot; to &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Typ von &quot;%1&quot; in &quot;%3&quot; auf &quot;%2&quot; setzen.</translation>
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
    <name>canvo::componentlibrary::TreeView</name>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
</context>
</TS>
