-- Reference database on a server. DECIMAL columns come back as text with trailing zeros
-- ("5.2360"); the program renders them like any other number.
CREATE DATABASE IF NOT EXISTS tessaro CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
USE tessaro;
CREATE TABLE profile (
  Profil VARCHAR(40), Breite DECIMAL(12,4), Höhe DECIMAL(12,4), Fläche DECIMAL(12,4),
  Schwerpunkt DECIMAL(12,4), lx DECIMAL(14,4), ly DECIMAL(14,4), Bemerkung VARCHAR(200));
CREATE TABLE werkstoffe (
  Werkstoff VARCHAR(40), Dichte DOUBLE, EModul DOUBLE, Zugfestigkeit DOUBLE,
  Dehngrenze50 DOUBLE, Dehngrenze100 DOUBLE, Dehngrenze200 DOUBLE, Dehngrenze300 DOUBLE, Dehngrenze400 DOUBLE,
  Dehngrenze500 DOUBLE, Ausdehnung100 DOUBLE, Ausdehnung200 DOUBLE, Ausdehnung300 DOUBLE,
  Ausdehnung400 DOUBLE, Ausdehnung500 DOUBLE);
CREATE TABLE sattel (
  Maschine VARCHAR(20), Sattelnummer INT, Innendurchmesser INT, Profil VARCHAR(40), Stützstäbe INT,
  Teilung DECIMAL(10,4), Bemerkung VARCHAR(200), Spaltweite DOUBLE);
CREATE TABLE harzfaenger (
  Rohrgröße VARCHAR(20), Druckstufe VARCHAR(20), Filter_Konstruktion VARCHAR(40),
  Filter_AD DOUBLE, Filter_ID DOUBLE, Rohr_Querschnitt DOUBLE, Klemmflansch_AD DOUBLE, Klemmflansch_Höhe DOUBLE,
  Schweißring_AD DOUBLE, Schweißring_Höhe DOUBLE, Rohrkappe_AD DOUBLE, Rohrkappe_Höhe DOUBLE, Flansch_AD DOUBLE,
  Flansch_Höhe DOUBLE, Flansch_Höhe_DIN DOUBLE, Rohr_AD DOUBLE, Rohr_ID DOUBLE, Rohr_Wandstärke_min DOUBLE,
  Lochkreisdurchmesser DOUBLE, Bohrungen_Anzahl INT, Bohrungen_Durchmesser DOUBLE, Bohrungen_Gewinde VARCHAR(20),
  Sackloch_Tiefe DOUBLE, Filter_Querschnitt DOUBLE, Filter_AD_Richtwert DOUBLE);
CREATE TABLE user (login VARCHAR(100), rights VARCHAR(20));
