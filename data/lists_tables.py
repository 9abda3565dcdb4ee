#!/usr/bin/env python3
"""Writes the tables of the reference-table programs into this folder:

  SMD-Size.csv, Electrochemical_voltage_series.csv, Permittivity.csv, Thermoelectric_voltage_series.csv,
  AWG.csv and SMDCodes.txt

Fields are separated by TAB, lines end with LF. The encodings and header lines are the ones the programs read:
Latin-1 for every table but the electrochemical series, which is UTF-8. The wire table is computed from the
AWG formula and the gauge tables in wire_gauges.tsv; the sources of the other tables are named in README.md.
Run it from anywhere: python3 data/lists_tables.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, rows, encoding, header=()):
    lines = ['\t'.join(r) for r in list(header) + list(rows)]
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(('\n'.join(lines) + '\n').encode(encoding))


# Chip sizes (EIA inch code, metric code, length, width) with the ratings of thick-film chip resistors
# (nominal power at 70 °C, limiting element voltage), then packages known by name only.
SMD_SIZES = [
    ('01005', '0402', '0.4', '0.2', '0.031', '15'),
    ('0201', '0603', '0.6', '0.3', '0.05', '25'),
    ('0402', '1005', '1.0', '0.5', '0.063', '50'),
    ('0603', '1608', '1.6', '0.8', '0.1', '75'),
    ('0805', '2012', '2.0', '1.25', '0.125', '150'),
    ('1206', '3216', '3.2', '1.6', '0.25', '200'),
    ('1210', '3225', '3.2', '2.5', '0.5', '200'),
    ('1218', '3246', '3.2', '4.6', '1.0', '200'),
    ('1812', '4532', '4.5', '3.2', '0.75', '200'),
    ('2010', '5025', '5.0', '2.5', '0.75', '200'),
    ('2512', '6332', '6.3', '3.2', '1.0', '200'),
    ('', 'MicroMELF 0102', '2.2', '1.1', '0.2', '150'),
    ('', 'MiniMELF 0204', '3.6', '1.4', '0.25', '200'),
    ('', 'MELF 0207', '5.8', '2.2', '1.0', '300'),
    ('', 'SOD-523', '1.2', '0.8', '', ''),
    ('', 'SOD-323', '1.7', '1.25', '', ''),
    ('', 'SOD-123', '2.7', '1.6', '', ''),
    ('', 'SOD-80', '3.5', '1.5', '', ''),
    ('', 'SMA (DO-214AC)', '4.3', '2.6', '', ''),
    ('', 'SMB (DO-214AA)', '4.3', '3.6', '', ''),
    ('', 'SMC (DO-214AB)', '6.9', '5.9', '', ''),
    ('', 'LED 3528 (PLCC-2)', '3.5', '2.8', '', ''),
    ('', 'LED 5050 (PLCC-6)', '5.0', '5.0', '', ''),
    ('', 'SOT-23', '2.9', '1.3', '', ''),
    ('', 'SOT-223', '6.5', '3.5', '', ''),
    ('', 'SOIC-8', '4.9', '3.9', '', ''),
]

# Standard reduction potentials at 25 °C against the standard hydrogen electrode, in V.
REDOX = [
    ('Lithium', 'Lithium-Ion Li⁺', '-3.04'),
    ('Kalium', 'Kalium-Ion K⁺', '-2.93'),
    ('Barium', 'Barium-Ion Ba²⁺', '-2.91'),
    ('Calcium', 'Calcium-Ion Ca²⁺', '-2.87'),
    ('Natrium', 'Natrium-Ion Na⁺', '-2.71'),
    ('Magnesium', 'Magnesium-Ion Mg²⁺', '-2.37'),
    ('Beryllium', 'Beryllium-Ion Be²⁺', '-1.85'),
    ('Aluminium', 'Aluminium-Ion Al³⁺', '-1.66'),
    ('Titan', 'Titan-Ion Ti²⁺', '-1.63'),
    ('Mangan', 'Mangan-Ion Mn²⁺', '-1.19'),
    ('Zink', 'Zink-Ion Zn²⁺', '-0.76'),
    ('Chrom', 'Chrom(III)-Ion Cr³⁺', '-0.74'),
    ('Eisen', 'Eisen(II)-Ion Fe²⁺', '-0.45'),
    ('Cadmium', 'Cadmium-Ion Cd²⁺', '-0.40'),
    ('Cobalt', 'Cobalt-Ion Co²⁺', '-0.28'),
    ('Nickel', 'Nickel-Ion Ni²⁺', '-0.26'),
    ('Zinn', 'Zinn(II)-Ion Sn²⁺', '-0.14'),
    ('Blei', 'Blei(II)-Ion Pb²⁺', '-0.13'),
    ('Eisen', 'Eisen(III)-Ion Fe³⁺', '-0.04'),
    ('Wasserstoff', 'Proton', '0.00'),
    ('Zinn', 'Zinn(IV)-Ion Sn⁴⁺ → Sn²⁺', '0.15'),
    ('Kupfer', 'Kupfer(II)-Ion Cu²⁺', '0.34'),
    ('Kupfer', 'Kupfer(I)-Ion Cu⁺', '0.52'),
    ('Iod', 'Iod I₂ → Iodid I⁻', '0.54'),
    ('Eisen', 'Eisen(III)-Ion Fe³⁺ → Fe²⁺', '0.77'),
    ('Silber', 'Silber-Ion Ag⁺', '0.80'),
    ('Quecksilber', 'Quecksilber(II)-Ion Hg²⁺', '0.85'),
    ('Palladium', 'Palladium-Ion Pd²⁺', '0.95'),
    ('Brom', 'Brom Br₂ → Bromid Br⁻', '1.07'),
    ('Platin', 'Platin-Ion Pt²⁺', '1.18'),
    ('Sauerstoff', 'Sauerstoff O₂ (sauer) → H₂O', '1.23'),
    ('Chlor', 'Chlor Cl₂ → Chlorid Cl⁻', '1.36'),
    ('Gold', 'Gold(III)-Ion Au³⁺', '1.50'),
    ('Gold', 'Gold(I)-Ion Au⁺', '1.69'),
    ('Fluor', 'Fluor F₂ → Fluorid F⁻', '2.87'),
]

# Relative permittivity at 50 Hz and 1 MHz and dielectric strength (kV/mm, samples of about 1 mm), typical
# values; ranges where grades differ.
PERMITTIVITY = [
    ('Vakuum', '1', '1', '-'),
    ('Luft (trocken)', '1.0006', '1.0006', '3'),
    ('PTFE (Teflon)', '2.1', '2.1', '20-60'),
    ('Polypropylen (PP)', '2.2', '2.2', '30-40'),
    ('Polyethylen (PE)', '2.3', '2.3', '20-40'),
    ('Polystyrol (PS)', '2.5', '2.5', '20-30'),
    ('Transformatoröl', '2.2', '2.2', '10-15'),
    ('Silikonöl', '2.7', '2.7', '10-15'),
    ('Polycarbonat (PC)', '3.0', '2.9', '30'),
    ('Polyester (PET)', '3.3', '3.0', '20-60'),
    ('Polyimid (PI)', '3.5', '3.4', '20-30'),
    ('Silikonkautschuk', '3.0-3.5', '3.0-3.5', '20'),
    ('Polyvinylchlorid (PVC)', '3.5-6', '3.0-3.5', '15-30'),
    ('Polyamid (PA 6)', '4-5', '3.5', '20-30'),
    ('Epoxidharz', '3.7-4.2', '3.5-4.0', '20-30'),
    ('Epoxid-Glashartgewebe (FR-4)', '4.8', '4.5', '20-30'),
    ('Hartpapier (FR-2)', '5-6', '4.5-5', '10-20'),
    ('Papier (trocken)', '2-2.5', '2-2.5', '5-10'),
    ('Quarzglas', '3.8', '3.8', '25-40'),
    ('Glas (Kalk-Natron)', '6-8', '6-7', '10-20'),
    ('Porzellan', '6', '5.5-6', '20-35'),
    ('Glimmer', '6-8', '6-8', '50-100'),
    ('Steatit', '6', '6', '20'),
    ('Aluminiumoxid (Al2O3)', '9-10', '9-10', '15-20'),
    ('Diamant', '5.7', '5.7', '-'),
    ('Silizium', '11.7', '11.7', '-'),
    ('Tantalpentoxid (Ta2O5)', '25-27', '25-27', '-'),
    ('Wasser (destilliert, 20 °C)', '80', '80', '-'),
    ('Bariumtitanat (Keramik)', '1000-10000', '1000-10000', '2-10'),
]

# Thermoelectric potential of the metal against platinum, cold junction 0 °C, hot junction 100 °C, in mV;
# "from" and "to" span the published values of different grades.
THERMOELECTRIC = [
    ('Wismut', '-7.70', '-6.50'),
    ('Konstantan', '-3.52', '-3.37'),
    ('Nickel', '-1.94', '-1.48'),
    ('Nickel-Aluminium', '-1.29', '-1.27'),
    ('Cobalt', '-1.33', '-1.33'),
    ('Kalium', '-0.94', '-0.94'),
    ('Palladium', '-0.57', '-0.57'),
    ('Natrium', '-0.21', '-0.21'),
    ('Quecksilber', '-0.07', '0.00'),
    ('Platin', '0.00', '0.00'),
    ('Graphit', '0.22', '0.22'),
    ('Tantal', '0.33', '0.33'),
    ('Aluminium', '0.39', '0.42'),
    ('Zinn', '0.41', '0.44'),
    ('Blei', '0.41', '0.44'),
    ('Magnesium', '0.40', '0.44'),
    ('Rhodium', '0.65', '0.70'),
    ('Silber', '0.67', '0.79'),
    ('Kupfer', '0.72', '0.77'),
    ('Zink', '0.60', '0.79'),
    ('Gold', '0.56', '0.80'),
    ('Iridium', '0.65', '0.68'),
    ('Cadmium', '0.85', '0.92'),
    ('Wolfram', '0.65', '1.12'),
    ('Molybdän', '1.16', '1.45'),
    ('Eisen', '1.87', '1.98'),
    ('Nickel-Chrom', '2.80', '2.82'),
    ('Antimon', '4.70', '4.89'),
    ('Silizium', '44.8', '44.8'),
    ('Tellur', '50.0', '50.0'),
]

# Marking codes of common SOT-23 / SOD small-signal parts as their makers' datasheets give them
# (code, device, maker, package, leaded equivalent or data).
SMD_CODES = [
    ('1A', 'BC846A', 'NXP', 'SOT-23', 'BC546A'),
    ('1B', 'BC846B', 'NXP', 'SOT-23', 'BC546B'),
    ('1E', 'BC847A', 'NXP', 'SOT-23', 'BC547A'),
    ('1F', 'BC847B', 'NXP', 'SOT-23', 'BC547B'),
    ('1G', 'BC847C', 'NXP', 'SOT-23', 'BC547C'),
    ('1J', 'BC848A', 'NXP', 'SOT-23', 'BC548A'),
    ('1K', 'BC848B', 'NXP', 'SOT-23', 'BC548B'),
    ('1L', 'BC848C', 'NXP', 'SOT-23', 'BC548C'),
    ('2B', 'BC849B', 'NXP', 'SOT-23', 'BC549B'),
    ('2C', 'BC849C', 'NXP', 'SOT-23', 'BC549C'),
    ('2F', 'BC850B', 'NXP', 'SOT-23', 'BC550B'),
    ('2G', 'BC850C', 'NXP', 'SOT-23', 'BC550C'),
    ('3A', 'BC856A', 'NXP', 'SOT-23', 'BC556A'),
    ('3B', 'BC856B', 'NXP', 'SOT-23', 'BC556B'),
    ('3E', 'BC857A', 'NXP', 'SOT-23', 'BC557A'),
    ('3F', 'BC857B', 'NXP', 'SOT-23', 'BC557B'),
    ('3G', 'BC857C', 'NXP', 'SOT-23', 'BC557C'),
    ('3J', 'BC858A', 'NXP', 'SOT-23', 'BC558A'),
    ('3K', 'BC858B', 'NXP', 'SOT-23', 'BC558B'),
    ('3L', 'BC858C', 'NXP', 'SOT-23', 'BC558C'),
    ('4B', 'BC859B', 'NXP', 'SOT-23', 'BC559B'),
    ('4C', 'BC859C', 'NXP', 'SOT-23', 'BC559C'),
    ('4F', 'BC860B', 'NXP', 'SOT-23', 'BC560B'),
    ('4G', 'BC860C', 'NXP', 'SOT-23', 'BC560C'),
    ('6A', 'BC817-16', 'NXP', 'SOT-23', 'BC337-16'),
    ('6B', 'BC817-25', 'NXP', 'SOT-23', 'BC337-25'),
    ('6C', 'BC817-40', 'NXP', 'SOT-23', 'BC337-40'),
    ('6E', 'BC818-16', 'NXP', 'SOT-23', 'BC338-16'),
    ('6F', 'BC818-25', 'NXP', 'SOT-23', 'BC338-25'),
    ('6G', 'BC818-40', 'NXP', 'SOT-23', 'BC338-40'),
    ('5A', 'BC807-16', 'NXP', 'SOT-23', 'BC327-16'),
    ('5B', 'BC807-25', 'NXP', 'SOT-23', 'BC327-25'),
    ('5C', 'BC807-40', 'NXP', 'SOT-23', 'BC327-40'),
    ('5E', 'BC808-16', 'NXP', 'SOT-23', 'BC328-16'),
    ('5F', 'BC808-25', 'NXP', 'SOT-23', 'BC328-25'),
    ('5G', 'BC808-40', 'NXP', 'SOT-23', 'BC328-40'),
    ('1AM', 'MMBT3904', 'ON', 'SOT-23', '2N3904'),
    ('2A', 'MMBT3906', 'ON', 'SOT-23', '2N3906'),
    ('1P', 'MMBT2222A', 'ON', 'SOT-23', '2N2222A'),
    ('2F', 'MMBT2907A', 'ON', 'SOT-23', '2N2907A'),
    ('2X', 'MMBT4401', 'ON', 'SOT-23', '2N4401'),
    ('2T', 'MMBT4403', 'ON', 'SOT-23', '2N4403'),
    ('G1', 'MMBT5551', 'ON', 'SOT-23', '2N5551'),
    ('2L', 'MMBT5401', 'ON', 'SOT-23', '2N5401'),
    ('1D', 'MMBTA42', 'ON', 'SOT-23', 'MPSA42'),
    ('2D', 'MMBTA92', 'ON', 'SOT-23', 'MPSA92'),
    ('702', '2N7002', 'ON', 'SOT-23', '2N7000 (N-FET 60 V 0.2 A)'),
    ('SA', 'BSS123', 'ON', 'SOT-23', 'N-FET 100 V 0.17 A'),
    ('A6', 'BAS16', 'NXP', 'SOT-23', '1N4148'),
    ('A7', 'BAV99', 'NXP', 'SOT-23', '2 x 1N4148 in series'),
    ('A1', 'BAW56', 'NXP', 'SOT-23', '2 x 1N4148 common anode'),
    ('A4', 'BAV70', 'NXP', 'SOT-23', '2 x 1N4148 common cathode'),
    ('JS', 'BAS21', 'NXP', 'SOT-23', 'Diode 250 V 0.2 A'),
    ('L4', 'BAT54', 'NXP', 'SOT-23', 'Schottky 30 V 0.2 A'),
    ('L42', 'BAT54A', 'NXP', 'SOT-23', '2 x BAT54 common anode'),
    ('L43', 'BAT54C', 'NXP', 'SOT-23', '2 x BAT54 common cathode'),
    ('L44', 'BAT54S', 'NXP', 'SOT-23', '2 x BAT54 in series'),
    ('43', 'BAS40', 'Infineon', 'SOT-23', 'Schottky 40 V 0.12 A'),
    ('73', 'BAS70', 'Infineon', 'SOT-23', 'Schottky 70 V 70 mA'),
]


# ---- wire gauges ------------------------------------------------------------------------------------------

COPPER_RHO = 1 / 58  # annealed copper at 20 °C, Ohm mm²/m (IEC 60028)
METRIC_SIZES = ['0.05', '0.08', '0.14', '0.25', '0.34', '0.5', '0.75', '1', '1.5', '2.5', '4', '6', '10', '16',
                '25', '35', '50', '70', '95', '120']


def awg_diameter_inch(n):
    return 0.005 * 92 ** ((36 - n) / 39)


def awg_name(n):
    return '0' * (1 - n) if n <= 0 else str(n)


def fixed(x, decimals):
    return f'{x:.{decimals}f}'


def square_mil(x):
    """Square mils in at most five characters, so the narrow column shows them whole: 166k, 82887, 99.5."""
    if x >= 100000:
        return f'{round(x / 1000)}k'
    return fixed(x, 0 if x >= 100 else 1 if x >= 10 else 2)


def significant(x, digits=4):
    """x with `digits` significant digits, never in exponent form."""
    decimals = max(0, digits - 1 - math.floor(math.log10(abs(x))))
    return fixed(x, decimals)


def read_gauges():
    tables = {}
    with open(os.path.join(HERE, 'wire_gauges.tsv'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            parts = line.rstrip('\n').split('\t')
            tables[parts[0]] = [(parts[i], float(parts[i + 1])) for i in range(1, len(parts), 2)]
    return tables


def nearest_gauge(table, d, tolerance=0.06):
    name, dd = min(table, key=lambda g: abs(math.log(g[1] / d)))
    return name if abs(dd / d - 1) <= tolerance else ''


def nearest_metric(area):
    size = min(METRIC_SIZES, key=lambda s: abs(math.log(float(s) / area)))
    return size if max(float(size) / area, area / float(size)) <= 1.25 else ''


def strands(n):
    """Concentric stranding after ASTM B8 class B: 19 strands up to AWG 1, 7 strands from AWG 2 to 30."""
    if n <= 1:
        return 19, n + 13
    if n <= 30:
        return 7, n + 8
    return None


def awg_rows():
    gauges = read_gauges()
    rows = []
    for n in range(-3, 41):
        d = awg_diameter_inch(n)
        mm = d * 25.4
        qmil = math.pi / 4 * (d * 1000) ** 2
        qmm = math.pi / 4 * mm ** 2
        s = strands(n)
        make_awg = f'{s[0]}×{s[1]}' if s else ''
        make_mm = f'{s[0]}×{fixed(awg_diameter_inch(s[1]) * 25.4, 2)}' if s else ''
        rows.append((awg_name(n), make_awg, make_mm, fixed(d, 4), fixed(mm, 3),
                     square_mil(qmil), significant(qmm),
                     significant(1000 * COPPER_RHO / qmm), nearest_metric(qmm),
                     nearest_gauge(gauges['SWG'], d), nearest_gauge(gauges['BWG'], d),
                     nearest_gauge(gauges['W&M'], d)))
    return rows


AWG_HEADER = [
    ('AWG', 'Aufbau', 'Aufbau', 'Ø', 'Ø', 'A', 'A', 'R', 'Metr.', 'SWG', 'BWG', 'W&M'),
    ('', 'n × AWG', 'n × mm', '[inch]', '[mm]', '[qmil]', '[qmm]', '[Ohm/km]', 'Äquiv.', '', '', ''),
]


def main():
    write('SMD-Size.csv', SMD_SIZES, 'latin-1',
          header=[('Code [inch]', 'Code [mm]', 'len [mm]', 'width [mm]', 'Pwr. nom. [W]', 'Volt max. [V]')])
    write('Electrochemical_voltage_series.csv', REDOX, 'utf-8')
    write('Permittivity.csv', PERMITTIVITY, 'latin-1')
    write('Thermoelectric_voltage_series.csv', THERMOELECTRIC, 'latin-1')
    write('AWG.csv', awg_rows(), 'latin-1', header=AWG_HEADER)
    write('SMDCodes.txt', SMD_CODES, 'latin-1')


if __name__ == '__main__':
    main()
