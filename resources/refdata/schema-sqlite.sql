-- Embedded reference database. Text keys compare without regard to case, as on the server.
CREATE TABLE profile (
  Profil TEXT COLLATE NOCASE, Breite REAL, Höhe REAL, Fläche REAL, Schwerpunkt REAL, lx REAL, ly REAL,
  Bemerkung TEXT COLLATE NOCASE);
CREATE TABLE werkstoffe (
  Werkstoff TEXT COLLATE NOCASE, Dichte REAL, EModul REAL, Zugfestigkeit REAL,
  Dehngrenze50 REAL, Dehngrenze100 REAL, Dehngrenze200 REAL, Dehngrenze300 REAL, Dehngrenze400 REAL,
  Dehngrenze500 REAL, Ausdehnung100 REAL, Ausdehnung200 REAL, Ausdehnung300 REAL, Ausdehnung400 REAL,
  Ausdehnung500 REAL);
CREATE TABLE sattel (
  Maschine TEXT COLLATE NOCASE, Sattelnummer INTEGER, Innendurchmesser INTEGER, Profil TEXT COLLATE NOCASE,
  Stützstäbe INTEGER, Teilung REAL, Bemerkung TEXT COLLATE NOCASE, Spaltweite REAL);
CREATE TABLE harzfaenger (
  Rohrgröße TEXT COLLATE NOCASE, Druckstufe TEXT COLLATE NOCASE, Filter_Konstruktion TEXT COLLATE NOCASE,
  Filter_AD REAL, Filter_ID REAL, Rohr_Querschnitt REAL, Klemmflansch_AD REAL, Klemmflansch_Höhe REAL,
  Schweißring_AD REAL, Schweißring_Höhe REAL, Rohrkappe_AD REAL, Rohrkappe_Höhe REAL, Flansch_AD REAL,
  Flansch_Höhe REAL, Flansch_Höhe_DIN REAL, Rohr_AD REAL, Rohr_ID REAL, Rohr_Wandstärke_min REAL,
  Lochkreisdurchmesser REAL, Bohrungen_Anzahl INTEGER, Bohrungen_Durchmesser REAL,
  Bohrungen_Gewinde TEXT COLLATE NOCASE, Sackloch_Tiefe REAL, Filter_Querschnitt REAL,
  Filter_AD_Richtwert REAL);
-- Login names compare without regard to case, like Windows account names.
CREATE TABLE user (login TEXT COLLATE NOCASE, rights TEXT);
