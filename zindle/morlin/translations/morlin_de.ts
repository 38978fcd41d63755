<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>morlin::expr::model::Parser</name>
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
        <source>Unexpected &quot;%1&quot; at column %2</source>
        <translation>Unerwartetes „%1“ in Spalte %2</translation>
    </message>
</context>
<context>
    <name>morlin::expr::model::SyntaxDiagnosis</name>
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
        <source>Number &quot;%1&quot; at column %2 cannot be read: write %3 with a point</source>
        <translation>Die Zahl „%1“ in Spalte %2 lässt sich nicht lesen: Schreiben Sie %3 mit einem Punkt</translation>
    </message>
    <message>
        <source>Number &quot;%1&quot; at column %2 cannot be read: write digits with at most one point, for example 1.5</source>
        <translation>Die Zahl „%1“ in Spalte %2 lässt sich nicht lesen: Schreiben Sie Ziffern mit höchstens einem Punkt, zum Beispiel 1.5</translation>
    </message>
    <message>
        <source>The condition is empty</source>
        <translation>Die Bedingung ist leer</translation>
    </message>
    <message>
        <source>Number &quot;%1&quot; is too large at column %2 (the largest is 4294967295)</source>
        <translation>Die Zahl „%1“ in Spalte %2 ist zu groß (die größte ist 4294967295)</translation>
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
</context>
<context>
    <name>morlin::sdf::ActorTypeRegistry</name>
    <message>
        <source>Loading units from &quot;%1&quot;</source>
        <translation>Die Blöcke werden aus „%1“ geladen</translation>
    </message>
    <message>
        <source>Loaded unit &quot;%1&quot;</source>
        <translation>Der Block „%1“ ist geladen</translation>
    </message>
</context>
<context>
    <name>morlin::sdf::ActorVariantDescriptor</name>
    <message>
        <source>Actor type &quot;%1&quot; is hidden</source>
        <translation>Der Blocktyp „%1“ ist ausgeblendet</translation>
    </message>
</context>
<context>
    <name>morlin::sdf::Model</name>
    <message>
        <source>Re-scheduling &quot;%1&quot;</source>
        <translation>Die Ausführungsreihenfolge von „%1“ wird neu bestimmt</translation>
    </message>
    <message>
        <source>Re-scheduling &quot;%1&quot; failed: %2</source>
        <translation>Die Ausführungsreihenfolge von „%1“ konnte nicht neu bestimmt werden: %2</translation>
    </message>
</context>
<context>
    <name>morlin::sdf::sim::SimulationStepGenerator</name>
    <message>
        <source>it has no output connector &quot;value&quot;</source>
        <translation>Er hat keinen Ausgang „value“</translation>
    </message>
    <message>
        <source>it lacks the input connector &quot;new_value&quot; or &quot;write_enable&quot;</source>
        <translation>Ihm fehlt der Eingang „new_value“ oder „write_enable“</translation>
    </message>
    <message>
        <source>Global variable writer &quot;%1&quot;: &quot;new_value&quot; holds no value, so nothing is written</source>
        <translation>Globale Variable schreiben „%1“: „new_value“ hat keinen Wert, daher wird nichts geschrieben</translation>
    </message>
    <message>
        <source>there is no global variable &quot;%1&quot;</source>
        <translation>Es gibt keine globale Variable „%1“</translation>
    </message>
    <message>
        <source>Skipping actor &quot;%1&quot;: %2!</source>
        <translation>Der Block „%1“ wird übersprungen: %2!</translation>
    </message>
</context>
<context>
    <name>morlin::sfc::Model</name>
    <message>
        <source>Unable to determine initial SFC state!</source>
        <translation>Der Anfangszustand des Ablaufplans lässt sich nicht bestimmen.</translation>
    </message>
</context>
<context>
    <name>morlin::sfc::SFCTransition</name>
    <message>
        <source>The transition has no step before it</source>
        <translation>Vor der Transition steht kein Schritt</translation>
    </message>
    <message>
        <source>Transition at the start of the chart, condition &quot;%1&quot;: %2</source>
        <translation>Transition am Anfang des Ablaufplans, Bedingung „%1“: %2</translation>
    </message>
    <message>
        <source>Transition at the start of the chart, condition &quot;%1&quot;: %2.</source>
        <translation>Transition am Anfang des Ablaufplans, Bedingung „%1“: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Transition after step(s) %1, condition &quot;%2&quot;: %3</source>
        <translation>
            <numerusform>Transition nach dem Schritt %1, Bedingung „%2“: %3</numerusform>
            <numerusform>Transition nach den Schritten %1, Bedingung „%2“: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Transition after step(s) %1, condition &quot;%2&quot;: %3.</source>
        <translation>
            <numerusform>Transition nach dem Schritt %1, Bedingung „%2“: %3.</numerusform>
            <numerusform>Transition nach den Schritten %1, Bedingung „%2“: %3.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>morlin::sim::BlockLines</name>
    <message>
        <source>Block &quot;%1&quot; reports an error: %2</source>
        <translation>Block „%1“ meldet einen Fehler: %2</translation>
    </message>
    <message>
        <source>Block &quot;%1&quot; says: %2</source>
        <translation>Block „%1“ meldet: %2</translation>
    </message>
</context>
<context>
    <name>morlin::sim::Execution</name>
    <message>
        <source>Execution state changed to &quot;%1&quot;</source>
        <translation>Der Ausführungszustand ist jetzt „%1“</translation>
    </message>
</context>
<context>
    <name>morlin::sim::Simulation</name>
    <message>
        <source>Simulation thread ready</source>
        <translation>Der Simulationsthread ist bereit</translation>
    </message>
</context>
<context>
    <name>morlin::sim::ThreadPriority</name>
    <message>
        <source>Priority of simulation thread stays at real-time priority %1 of %2</source>
        <translation>Der Simulationsthread behält die Echtzeitpriorität %1 von %2</translation>
    </message>
    <message>
        <source>Priority of simulation thread stays at nice %1</source>
        <translation>Der Simulationsthread behält den Nice-Wert %1</translation>
    </message>
    <message>
        <source>Priority of simulation thread stays at nice %1: the system allows no higher priority</source>
        <translation>Der Simulationsthread behält den Nice-Wert %1: Das System erlaubt keine höhere Priorität</translation>
    </message>
    <message>
        <source>Priority of simulation thread raised from nice %1 to nice %2</source>
        <translation>Die Priorität des Simulationsthreads ist vom Nice-Wert %1 auf %2 erhöht</translation>
    </message>
    <message>
        <source>%1; it asks for turns of %2 microseconds</source>
        <translation>%1; der Thread fordert Zeitscheiben von %2 Mikrosekunden an</translation>
    </message>
</context>
</TS>
