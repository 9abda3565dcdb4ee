// tempsensor's files, clipboard texts and spreadsheet formulas on the window: the procedures the thermistor,
// platinum and polynomial tabs run, over the formats of sensorfiles_calc.
#pragma once

#include <string>

namespace tempsensor {

// Thermistor
void PasteCalibrationPairs();
void PasteCalibrationTemperatures();
void PasteThermistorCoefficients();
void CopyThermistorCoefficients();
void LoadThermistorCoefficients();
void SaveThermistorCoefficients();
void LoadThermistorCalibration();
void SaveThermistorCalibration();
// Platinum sensors
void PastePrtCoefficients();
void CopyPrtCoefficients();
void LoadPrtCoefficients();
void SavePrtCoefficients();
// True when a calibration set was loaded (nothing cancelled or refused).
bool LoadPrtCalibration();
void SavePrtCalibration();
// Polynomials
void PolynomialFormulaExport();
void PastePolynomialCoefficients();
void CopyPolynomialCoefficients();
void LoadPolynomialCoefficients();
void SavePolynomialCoefficients();
void LoadPolynomialSet();
void SavePolynomialSet();

// Writes the text atomically (a temporary file renamed over the old one); on failure a message names the file
// and the error, and the old file is left as it was.
bool WriteSensorFile(const std::string& path, const std::string& text);

}  // namespace tempsensor
