<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>canvo::project::Project</name>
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
</TS>
