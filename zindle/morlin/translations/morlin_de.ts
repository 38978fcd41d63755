<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>morlin::device::VariableDevice</name>
    <message>
        <source>The global variable &quot;%1&quot; cannot be read or written by diagrams: %2</source>
        <translation>Die globale Variable „%1“ kann von Diagrammen weder gelesen noch geschrieben werden: %2</translation>
    </message>
    <message>
        <source>there are no reader and writer units for its data type &quot;%1&quot;.</source>
        <translation>Für ihren Typ „%1“ gibt es keine Lese- und Schreibblöcke.</translation>
    </message>
    <message>
        <source>the units &quot;%1&quot; and &quot;%2&quot; are not in the unit library.</source>
        <translation>Die Blöcke „%1“ und „%2“ sind nicht in der Blockbibliothek.</translation>
    </message>
</context>
<context>
    <name>morlin::device::sim::session::DeviceSimulationSession</name>
    <message>
        <source>Connection is not available!</source>
        <translation>Die Verbindung ist nicht verfügbar!</translation>
    </message>
    <message>
        <source>Device&apos;s connection plugin is not available!</source>
        <translation>Das Verbindungs-Plug-in des Geräts ist nicht verfügbar!</translation>
    </message>
</context>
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
    <name>morlin::model::LumbraTypeCheckerImpl</name>
    <message>
        <source>fromType &quot;%1&quot; is unkown. Skipping type conversion specification.</source>
        <translation>Der Ausgangstyp „%1“ ist unbekannt. Die Angabe zur Typumwandlung wird übersprungen.</translation>
    </message>
</context>
<context>
    <name>morlin::model::PrimitiveType</name>
    <message>
        <source>Unable to convert value &quot;%1&quot; to type &quot;%2&quot;!</source>
        <translation>Der Wert „%1“ lässt sich nicht in den Typ „%2“ umwandeln!</translation>
    </message>
</context>
<context>
    <name>morlin::model::Project</name>
    <message>
        <source>The global variable &quot;%1&quot; was renamed to &quot;%2&quot;, which another global variable bears.</source>
        <translation>Die globale Variable „%1“ wurde in „%2“ umbenannt, so heißt aber schon eine andere globale Variable.</translation>
    </message>
</context>
<context>
    <name>morlin::model::TypeRegistry</name>
    <message>
        <source>types.xml lacks a &lt;types:primitive&gt; element! Data types can not be correctly registered!</source>
        <translation>In types.xml fehlt das Element &lt;types:primitive&gt;! Die Typen lassen sich nicht richtig eintragen!</translation>
    </message>
    <message>
        <source>types.xml lacks a &lt;types:groups&gt; element! Data type groups can not be correctly registered!</source>
        <translation>In types.xml fehlt das Element &lt;types:groups&gt;! Die Typgruppen lassen sich nicht richtig eintragen!</translation>
    </message>
    <message>
        <source>The primitive data type &quot;%1&quot; has already been declared! The first declaration is kept.</source>
        <translation>Der einfache Typ „%1“ ist schon vereinbart! Die erste Vereinbarung bleibt.</translation>
    </message>
</context>
<context>
    <name>morlin::model::TypeTemplate</name>
    <message>
        <source>Type template &quot;%1&quot; has no specialization in the type catalogue to convert value &quot;%2&quot;!</source>
        <translation>Die Typvorlage „%1“ hat im Typkatalog keine Festlegung, mit der sich der Wert „%2“ umwandeln lässt!</translation>
    </message>
</context>
<context>
    <name>morlin::model::Variable</name>
    <message>
        <source>Automatic value conversion on type change implemented for primitive types only!</source>
        <translation>Werte werden beim Wechsel des Typs nur bei einfachen Typen umgewandelt!</translation>
    </message>
</context>
<context>
    <name>morlin::model::VariableType</name>
    <message>
        <source>The initial value &quot;%1&quot; of variable &quot;%2&quot; names no specialization of a type!</source>
        <translation>Der Anfangswert „%1“ der Variablen „%2“ nennt keine Festlegung eines Typs!</translation>
    </message>
    <message>
        <source>Variable &quot;%1&quot; has no data type!</source>
        <translation>Die Variable „%1“ hat keinen Typ!</translation>
    </message>
</context>
<context>
    <name>morlin::sdf::ActorFactory</name>
    <message>
        <source>Unable to create new instance of actor variant &quot;%1&quot;, because it requires more resources than are currently available (device instance &quot;%2&quot;, toplevel device instance &quot;%3&quot;)!</source>
        <translation>Die Blockvariante „%1“ kann nicht noch einmal angelegt werden: Sie braucht mehr, als das Gerät noch bietet (Gerät „%2“, oberstes Gerät „%3“)!</translation>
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
    <name>morlin::sdf::ActorTypeSpecializationDescriptor</name>
    <message>
        <source>Unknown data type &quot;%1&quot; chosen for type template &quot;%2&quot; of variable &quot;%3&quot;; the choice is not applied.</source>
        <translation>Für die Typvorlage „%2“ der Variablen „%3“ ist der unbekannte Typ „%1“ gewählt; die Wahl wird nicht übernommen.</translation>
    </message>
</context>
<context>
    <name>morlin::sdf::ActorVariantDescriptor</name>
    <message>
        <source>Attempted to initialize non-existing %1 &quot;%2&quot; with value &quot;%3&quot; when instantiating actor variant type &quot;%4&quot;!</source>
        <translation>Beim Anlegen der Blockvariante „%4“ fehlt das Element „%2“ (%1) für den Wert „%3“!</translation>
    </message>
    <message>
        <source>Actor type &quot;%1&quot; is hidden</source>
        <translation>Der Blocktyp „%1“ ist ausgeblendet</translation>
    </message>
</context>
<context>
    <name>morlin::sdf::MissingVariable</name>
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
        <source>Attempt to read from nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot;!</source>
        <translation>Lesen nicht möglich: Block „%3“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>Attempt to read from nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Lesen nicht möglich: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to write to nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot;!</source>
        <translation>Schreiben nicht möglich: Block „%3“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>Attempt to write to nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Schreiben nicht möglich: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to retrieve property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot;!</source>
        <translation>Die Eigenschaft „%4“ ist nicht lesbar: Block „%3“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>Attempt to retrieve property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Die Eigenschaft „%4“ ist nicht lesbar: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to set property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot;!</source>
        <translation>Die Eigenschaft „%4“ ist nicht setzbar: Block „%3“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>Attempt to set property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Die Eigenschaft „%4“ ist nicht setzbar: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to read property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot;!</source>
        <translation>Die Eigenschaft „%4“ ist nicht lesbar: Block „%3“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>Attempt to read property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Die Eigenschaft „%4“ ist nicht lesbar: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
    </message>
    <message>
        <source>Attempt to write property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot;!</source>
        <translation>Die Eigenschaft „%4“ ist nicht setzbar: Block „%3“ hat kein Element „%2“ (%1)!</translation>
    </message>
    <message>
        <source>Attempt to write property &quot;%4&quot; of nonexistent %1 &quot;%2&quot; of actor &quot;%3&quot; (actors do not have configuration variables)!</source>
        <translation>Die Eigenschaft „%4“ ist nicht setzbar: Block „%3“ hat kein Element „%2“ (%1; Blöcke haben keine Konfigurationsvariablen)!</translation>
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
    <message>
        <source>Error adding edge &quot;%1&quot;!</source>
        <translation>Die Verbindung „%1“ konnte nicht hinzugefügt werden!</translation>
    </message>
    <message>
        <source>Error applying actor type specialization &quot;%1&quot; to actor &quot;%2&quot; of type &quot;%3&quot;!</source>
        <translation>Die Typfestlegung „%1“ lässt sich nicht auf den Block „%2“ vom Typ „%3“ anwenden!</translation>
    </message>
</context>
<context>
    <name>morlin::sdf::plugin::DetachedUnitCallback</name>
    <message>
        <source>The %1 &quot;%2&quot; of unit &quot;%3&quot; is not written: the unit is not part of a diagram.</source>
        <translation>%1 „%2“ des Blocks „%3“ wird nicht geschrieben: Der Block gehört zu keinem Diagramm.</translation>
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
        <source>state variable</source>
        <translation>Zustandsvariable</translation>
    </message>
    <message>
        <source>configuration variable</source>
        <translation>Konfigurationsvariable</translation>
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
    <name>morlin::sdf::sim::session::ActorSimulationSession</name>
    <message>
        <source>Failed to create plugin for &quot;%1&quot;!</source>
        <translation>Das Plug-in für „%1“ konnte nicht angelegt werden!</translation>
    </message>
    <message>
        <source>No plugins have been defined for &quot;%1&quot;!</source>
        <translation>Für „%1“ ist kein Plug-in festgelegt!</translation>
    </message>
</context>
<context>
    <name>morlin::sfc::Model</name>
    <message>
        <source>Unable to determine initial SFC state!</source>
        <translation>Der Anfangszustand des Ablaufplans lässt sich nicht bestimmen.</translation>
    </message>
    <message>
        <source>The first item of a chart cannot be removed.</source>
        <translation>Das erste Element eines Ablaufplans kann nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>morlin::sfc::SFCSimple</name>
    <message>
        <source>Unable to find transition condition for modified SFCSimple!</source>
        <translation>Für den geänderten Schritt gibt es keine Bedingung der Transition!</translation>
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
    <name>morlin::sfc::XMLReader</name>
    <message>
        <source>Skipping unknown chart element &quot;%1&quot;!</source>
        <translation>Das unbekannte Element „%1“ des Ablaufplans wird übersprungen!</translation>
    </message>
    <message>
        <source>Unable to resolve SDF model &quot;%1&quot; of step &quot;%2&quot;!</source>
        <translation>Das Blockdiagramm „%1“ des Schritts „%2“ wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>Unable to resolve jump destination &quot;%1&quot;!</source>
        <translation>Das Sprungziel „%1“ wurde nicht gefunden!</translation>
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
    <name>morlin::sim::ExecutionThread</name>
    <message>
        <source>Execution thread failed: %1</source>
        <translation>Der Ausführungs-Thread ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Execution thread failed</source>
        <translation>Der Ausführungs-Thread ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>morlin::sim::Simulation</name>
    <message>
        <source>Simulation terminated</source>
        <translation>Simulation beendet</translation>
    </message>
    <message>
        <source>unknown exception</source>
        <translation>unbekannte Ausnahme</translation>
    </message>
    <message>
        <source>Simulation failed with the following generic error: %1</source>
        <translation>Die Simulation ist mit einem allgemeinen Fehler fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Simulation failed with the following message: %1</source>
        <translation>Die Simulation ist mit dieser Meldung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Simulation thread ready</source>
        <translation>Der Simulationsthread ist bereit</translation>
    </message>
    <message>
        <source>Failed to start simulation: %1</source>
        <translation>Die Simulation konnte nicht starten: %1</translation>
    </message>
    <message>
        <source>Simulation plugin failed with the following error: %1</source>
        <translation>Ein Plug-in der Simulation ist mit diesem Fehler ausgefallen: %1</translation>
    </message>
</context>
<context>
    <name>morlin::sim::Simulator</name>
    <message>
        <source>Program &quot;%1&quot; has no run-time session!</source>
        <translation>Das Programm „%1“ hat keine Laufzeitsitzung!</translation>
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
<context>
    <name>morlin::sim::session::ExecutionSession</name>
    <message>
        <source>Failed to add program &quot;%1&quot; to the simulation: %2</source>
        <translation>Das Programm „%1“ konnte nicht in die Simulation aufgenommen werden: %2</translation>
    </message>
</context>
</TS>
