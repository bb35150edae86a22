# Type stub of the module h2oprops, written by tools/python_stub.py.
"""Properties of water and steam from compact curve fits, as the h2oprops
programs compute them.

Every correlation under its own name (TSAT, HGSUB, ...), for a number or a
NumPy array of any shape, returning float32 values with their range
warnings; state() for one calculation of a state from two known values and
states() for arrays of them, exactly as h2oprops-eval computes them.

Units: pressure MPa, temperature deg C, volume m^3, density kg/m^3, enthalpy
kJ/kg, entropy and specific heat kJ/kg K.
"""

import enum
from collections.abc import Sequence
from typing import Any, Literal, overload

import numpy as np
from numpy.typing import ArrayLike, NDArray

Real = float | int | np.floating[Any] | np.integer[Any]
Integer = int | np.integer[Any]

class Region(enum.IntEnum):
    """The phase region of a state: SUBCOOLED liquid, SATURATED mixture,
    SUPERHEATED vapour; NONE for a state not calculated. Compares equal to its
    int (-1 to 2), as the int32 region arrays of states() hold it.
    """
    NONE = -1
    SUBCOOLED = 0
    SATURATED = 1
    SUPERHEATED = 2

class Properties:
    """The properties of a state (screen 1); liquid and vapour columns of a phase
    absent are 0.
    """
    @property
    def v_liquid(self) -> np.float32:
        """float32, m^3/kg; screen 1, row 9 'v m^3/kg', LIQUID PHASE"""
    @property
    def v_vapour(self) -> np.float32:
        """float32, m^3/kg; screen 1, row 9 'v m^3/kg', VAPOUR PHASE"""
    @property
    def rho_liquid(self) -> np.float32:
        """float32, kg/m^3; screen 1, row 8 'DEN kg/m^3', LIQUID PHASE"""
    @property
    def rho_vapour(self) -> np.float32:
        """float32, kg/m^3; screen 1, row 8 'DEN kg/m^3', VAPOUR PHASE"""
    @property
    def h_liquid(self) -> np.float32:
        """float32, kJ/kg; screen 1, row 10 'h kJ/kg', LIQUID PHASE"""
    @property
    def h_vapour(self) -> np.float32:
        """float32, kJ/kg; screen 1, row 10 'h kJ/kg', VAPOUR PHASE"""
    @property
    def s_liquid(self) -> np.float32:
        """float32, kJ/kg K; screen 1, row 12 's kJ/kg K', LIQUID PHASE"""
    @property
    def s_vapour(self) -> np.float32:
        """float32, kJ/kg K; screen 1, row 12 's kJ/kg K', VAPOUR PHASE"""
    @property
    def e_liquid(self) -> np.float32:
        """float32, kJ/kg; screen 1, row 11 'e kJ/kg', LIQUID PHASE"""
    @property
    def e_vapour(self) -> np.float32:
        """float32, kJ/kg; screen 1, row 11 'e kJ/kg', VAPOUR PHASE"""
    @property
    def volume(self) -> np.float32:
        """float32, m^3; screen 1, row 5 'VOLUME'"""
    @property
    def mass(self) -> np.float32:
        """float32, kg; screen 1, row 8 'DEN kg/m^3', EXTENSIVE"""
    @property
    def enthalpy_total(self) -> np.float32:
        """float32, kJ; screen 1, row 10 'h kJ/kg', EXTENSIVE"""
    @property
    def entropy_total(self) -> np.float32:
        """float32, kJ/K; screen 1, row 12 's kJ/kg K', EXTENSIVE"""
    @property
    def energy_total(self) -> np.float32:
        """float32, kJ; screen 1, row 11 'e kJ/kg', EXTENSIVE"""
    @property
    def quality(self) -> np.float32:
        """float32; screen 1, row 13 'QUALITY'"""
    @property
    def void_fraction(self) -> np.float32:
        """float32; screen 1, row 13 'VOID'"""
    @property
    def rho(self) -> np.float32:
        """float32, kg/m^3; screen 1, row 8 'DEN kg/m^3', INTENSIVE"""
    @property
    def v(self) -> np.float32:
        """float32, m^3/kg; screen 1, row 9 'v m^3/kg', INTENSIVE"""
    @property
    def h(self) -> np.float32:
        """float32, kJ/kg; screen 1, row 10 'h kJ/kg', INTENSIVE"""
    @property
    def s(self) -> np.float32:
        """float32, kJ/kg K; screen 1, row 12 's kJ/kg K', INTENSIVE"""
    @property
    def e(self) -> np.float32:
        """float32, kJ/kg; screen 1, row 11 'e kJ/kg', INTENSIVE"""
    @property
    def psat_of_t(self) -> np.float32:
        """float32, MPa; screen 1, row 6 'Psat(T)'"""
    @property
    def tsat_of_p(self) -> np.float32:
        """float32, deg C; screen 1, row 6 'Tsat(P)'"""
    def as_dict(self) -> dict[str, Any]: ...

class Derivatives:
    """The derivatives of a state (screen 2); temperature derivatives are per
    kelvin.
    """
    @property
    def drho_dp_liquid(self) -> np.float32:
        """float32, (kg/m^3)/MPa; screen 2, row 8 'dRho/dP', LIQUID PHASE"""
    @property
    def drho_dt_liquid(self) -> np.float32:
        """float32, (kg/m^3)/K; screen 2, row 9 'dRho/dT', LIQUID PHASE"""
    @property
    def drho_dp_vapour(self) -> np.float32:
        """float32, (kg/m^3)/MPa; screen 2, row 8 'dRho/dP', VAPOUR PHASE"""
    @property
    def drho_dt_vapour(self) -> np.float32:
        """float32, (kg/m^3)/K; screen 2, row 9 'dRho/dT', VAPOUR PHASE"""
    @property
    def dh_dp_liquid(self) -> np.float32:
        """float32, (kJ/kg)/MPa; screen 2, row 10 'dh/dP', LIQUID PHASE"""
    @property
    def dh_dt_liquid(self) -> np.float32:
        """float32, (kJ/kg)/K; screen 2, row 11 'dh/dT', LIQUID PHASE"""
    @property
    def dh_dp_vapour(self) -> np.float32:
        """float32, (kJ/kg)/MPa; screen 2, row 10 'dh/dP', VAPOUR PHASE"""
    @property
    def dh_dt_vapour(self) -> np.float32:
        """float32, (kJ/kg)/K; screen 2, row 11 'dh/dT', VAPOUR PHASE"""
    @property
    def dp_drho(self) -> np.float32:
        """float32, MPa/(kg/m^3); screen 2, row 12 'dP=', *dRho"""
    @property
    def dp_dh(self) -> np.float32:
        """float32, MPa/(kJ/kg); screen 2, row 12 'dP=', *dh"""
    @property
    def dt_drho(self) -> np.float32:
        """float32, K/(kg/m^3); screen 2, row 12 'dT=', *dRho"""
    @property
    def dt_dh(self) -> np.float32:
        """float32, K/(kJ/kg); screen 2, row 12 'dT=', *dh"""
    @property
    def dp_coef_mass(self) -> np.float32:
        """float32; screen 2, row 13 'dP = (numerator)', *dM"""
    @property
    def dp_coef_enthalpy(self) -> np.float32:
        """float32; screen 2, row 13 'dP = (numerator)', *dH"""
    @property
    def dp_coef_volume(self) -> np.float32:
        """float32; screen 2, row 13 'dP = (numerator)', *dV"""
    @property
    def dp_coef_vapour_mass(self) -> np.float32:
        """float32; screen 2, row 15 'dP = (denominator)', * Mg"""
    @property
    def dp_coef_liquid_mass(self) -> np.float32:
        """float32; screen 2, row 15 'dP = (denominator)', * Mf"""
    @property
    def dtsat_dp(self) -> np.float32:
        """float32, K/MPa; screen 2, row 6 'DTDP'"""
    @property
    def dpsat_dt(self) -> np.float32:
        """float32, MPa/K; screen 2, row 6 'DPDT'"""
    @property
    def drho_dp(self) -> np.float32:
        """float32, (kg/m^3)/MPa; screen 2, row 8 'dRho/dP', INTENSIVE"""
    @property
    def drho_dt(self) -> np.float32:
        """float32, (kg/m^3)/K; screen 2, row 9 'dRho/dT', INTENSIVE"""
    @property
    def dh_dp(self) -> np.float32:
        """float32, (kJ/kg)/MPa; screen 2, row 10 'dh/dP', INTENSIVE"""
    @property
    def dh_dt(self) -> np.float32:
        """float32, (kJ/kg)/K; screen 2, row 11 'dh/dT', INTENSIVE"""
    @property
    def ds_dp_liquid(self) -> np.float32:
        """float32, (kJ/kg K)/MPa"""
    @property
    def ds_dt_liquid(self) -> np.float32:
        """float32, (kJ/kg K)/K"""
    @property
    def ds_dp_vapour(self) -> np.float32:
        """float32, (kJ/kg K)/MPa"""
    @property
    def ds_dt_vapour(self) -> np.float32:
        """float32, (kJ/kg K)/K"""
    @property
    def ds_dp(self) -> np.float32:
        """float32, (kJ/kg K)/MPa"""
    @property
    def ds_dt(self) -> np.float32:
        """float32, (kJ/kg K)/K"""
    def as_dict(self) -> dict[str, Any]: ...

class Transport:
    """The transport and thermal values of a state (screen 3)."""
    @property
    def cp_liquid(self) -> np.float32:
        """float32, kJ/kg K; screen 3, row 8 'Cp kJ/kg K', LIQUID PHASE"""
    @property
    def cp_vapour(self) -> np.float32:
        """float32, kJ/kg K; screen 3, row 8 'Cp kJ/kg K', VAPOUR PHASE"""
    @property
    def mu_liquid(self) -> np.float32:
        """float32, 10^-6 kg/m s; screen 3, row 10 'mu kg/sm (*10^-6)', LIQUID PHASE"""
    @property
    def mu_vapour(self) -> np.float32:
        """float32, 10^-6 kg/m s; screen 3, row 10 'mu kg/sm (*10^-6)', VAPOUR PHASE"""
    @property
    def beta_liquid(self) -> np.float32:
        """float32, 1/K; screen 3, row 11 'beta 1/K', LIQUID PHASE"""
    @property
    def beta_vapour(self) -> np.float32:
        """float32, 1/K; screen 3, row 11 'beta 1/K', VAPOUR PHASE"""
    @property
    def kappa_liquid(self) -> np.float32:
        """float32, m^2/N; screen 3, row 12 'k m^2/N', LIQUID PHASE"""
    @property
    def kappa_vapour(self) -> np.float32:
        """float32, m^2/N; screen 3, row 12 'k m^2/N', VAPOUR PHASE"""
    @property
    def cp(self) -> np.float32:
        """float32, kJ/kg K; screen 3, row 8 'Cp kJ/kg K', INTENSIVE"""
    @property
    def mu(self) -> np.float32:
        """float32, 10^-6 kg/m s; screen 3, row 10 'mu kg/sm (*10^-6)', INTENSIVE"""
    @property
    def beta(self) -> np.float32:
        """float32, 1/K; screen 3, row 11 'beta 1/K', INTENSIVE"""
    @property
    def kappa(self) -> np.float32:
        """float32, m^2/N; screen 3, row 12 'k m^2/N', INTENSIVE"""
    @property
    def sound_liquid(self) -> np.float32:
        """float32, m/s; screen 3, row 13 'c m/s', LIQUID PHASE"""
    @property
    def sound_vapour(self) -> np.float32:
        """float32, m/s; screen 3, row 13 'c m/s', VAPOUR PHASE"""
    @property
    def sound(self) -> np.float32:
        """float32, m/s; screen 3, row 13 'c m/s', INTENSIVE"""
    @property
    def cv_liquid(self) -> np.float32:
        """float32, kJ/kg K; screen 3, row 9 'Cv kJ/kg K', LIQUID PHASE"""
    @property
    def cv_vapour(self) -> np.float32:
        """float32, kJ/kg K; screen 3, row 9 'Cv kJ/kg K', VAPOUR PHASE"""
    @property
    def cv(self) -> np.float32:
        """float32, kJ/kg K; screen 3, row 9 'Cv kJ/kg K', INTENSIVE"""
    def as_dict(self) -> dict[str, Any]: ...

class State:
    """One calculated state, as state() returns it: the record's fields by
    snake_case names, the three value groups properties, derivatives and
    transport, and message_line, the last range warning of the calculation.
    """
    @property
    def pressure(self) -> np.float32:
        """float32, MPa: entered, then solved; screen 1, row 5 'PRESSURE'"""
    @property
    def temperature(self) -> np.float32:
        """float32, deg C: entered, then solved; screen 1, row 5 'TEMPERATURE'"""
    @property
    def flag(self) -> int:
        """int: the pair of known values, 0 to 7; screen 1, row 5 'FLAG'"""
    @property
    def choice(self) -> int:
        """int: for flag 1 and 2 the mixture value given, 0 none, 1 rho, 2 h, 3 x, 4 void"""
    @property
    def choice_value(self) -> np.float32:
        """float32: for flag 1 and 2 the mixture value given, in its own unit"""
    @property
    def tolerance(self) -> np.float32:
        """float32: relative tolerance of the iteration (flag 3 to 7)"""
    @property
    def iterations(self) -> int:
        """int: the iterations performed (flag 3 to 7); screen 1, row 14"""
    @property
    def region(self) -> Region:
        """Region; screen 1, row 5 'STATE'"""
    @property
    def solver_message(self) -> str:
        """str, without leading and trailing blanks; screen 1, row 14"""
    @property
    def converged(self) -> bool:
        """bool: false when no state is returned (the iteration stopped without converging, or
        the bracketed method's 'no-state')
        """
    @property
    def limited(self) -> tuple[str, ...]:
        """tuple of str: the entered values the fixed ranges moved, e.g. ('P', 'h')"""
    @property
    def properties(self) -> Properties:
        """Properties: volumes, densities, enthalpies, entropies, energies, mass, quality and
        void (screen 1).
        """
    @property
    def derivatives(self) -> Derivatives:
        """Derivatives: of density and enthalpy, and the closed-volume coefficients (screen 2)."""
    @property
    def transport(self) -> Transport:
        """Transport: specific heats, viscosity, expansion, compressibility, speed of sound
        (screen 3).
        """
    @property
    def message_line(self) -> str:
        """str: the last range warning of the calculation, without leading and trailing blanks
        ('' when none); screen 1, row 15
        """
    @property
    def warnings(self) -> tuple[str, ...]:
        """tuple of str: the range warnings of the state returned, those of the fits evaluated
        at its own pressure and temperature (its region's property set, then PSAT of its T
        and TSAT of its P), each once, in the order of the correlation table, without
        blanks; () for a 'no-state' answer. message_line may instead hold a warning of a
        start value or an iterate.
        """
    @property
    def method(self) -> str:
        """str: the method that found the unknown P or T, 'newton' or 'bracketed'"""
    @property
    def outcome(self) -> str:
        """str: how the calculation ended: 'found'; 'not-converged' where the Newton iteration
        stopped; with method='bracketed' 'no-state' where no state with the pair lies within
        the limits (its values are NaN and solver_message names the bound) and 'ambiguous'
        where the pair has more than one state
        """
    @property
    def limit(self) -> str:
        """str: for 'no-state' the bound the search ran into: 'pressure-low', 'pressure-high',
        'temperature-low', 'temperature-high', 'saturation-line', 'fit-range' or 'fit-jump'
        (a fit jumps over the pair between two pieces; with side= the state at that end); ''
        otherwise
        """
    @property
    def others(self) -> tuple[str, ...]:
        """tuple of str: for 'ambiguous' the other phases that hold a state with the pair
        ('liquid', 'mixture', 'vapour'); impose one with phase= to get its state
        """
    @property
    def several_in_phase(self) -> bool:
        """bool: for 'ambiguous': the phase returned itself holds more than one state with the
        pair
        """
    @property
    def pair(self) -> str:
        """str: the known pair, e.g. 'h,P' for flag 6 or 'P,s' for a state asked for without a
        flag
        """
    def as_dict(self) -> dict[str, Any]: ...

class PropertyArrays:
    """The properties of many states, one float32 array each."""
    @property
    def v_liquid(self) -> NDArray[np.float32]:
        """float32 array, m^3/kg; screen 1, row 9 'v m^3/kg', LIQUID PHASE"""
    @property
    def v_vapour(self) -> NDArray[np.float32]:
        """float32 array, m^3/kg; screen 1, row 9 'v m^3/kg', VAPOUR PHASE"""
    @property
    def rho_liquid(self) -> NDArray[np.float32]:
        """float32 array, kg/m^3; screen 1, row 8 'DEN kg/m^3', LIQUID PHASE"""
    @property
    def rho_vapour(self) -> NDArray[np.float32]:
        """float32 array, kg/m^3; screen 1, row 8 'DEN kg/m^3', VAPOUR PHASE"""
    @property
    def h_liquid(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg; screen 1, row 10 'h kJ/kg', LIQUID PHASE"""
    @property
    def h_vapour(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg; screen 1, row 10 'h kJ/kg', VAPOUR PHASE"""
    @property
    def s_liquid(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 1, row 12 's kJ/kg K', LIQUID PHASE"""
    @property
    def s_vapour(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 1, row 12 's kJ/kg K', VAPOUR PHASE"""
    @property
    def e_liquid(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg; screen 1, row 11 'e kJ/kg', LIQUID PHASE"""
    @property
    def e_vapour(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg; screen 1, row 11 'e kJ/kg', VAPOUR PHASE"""
    @property
    def volume(self) -> NDArray[np.float32]:
        """float32 array, m^3; screen 1, row 5 'VOLUME'"""
    @property
    def mass(self) -> NDArray[np.float32]:
        """float32 array, kg; screen 1, row 8 'DEN kg/m^3', EXTENSIVE"""
    @property
    def enthalpy_total(self) -> NDArray[np.float32]:
        """float32 array, kJ; screen 1, row 10 'h kJ/kg', EXTENSIVE"""
    @property
    def entropy_total(self) -> NDArray[np.float32]:
        """float32 array, kJ/K; screen 1, row 12 's kJ/kg K', EXTENSIVE"""
    @property
    def energy_total(self) -> NDArray[np.float32]:
        """float32 array, kJ; screen 1, row 11 'e kJ/kg', EXTENSIVE"""
    @property
    def quality(self) -> NDArray[np.float32]:
        """float32 array; screen 1, row 13 'QUALITY'"""
    @property
    def void_fraction(self) -> NDArray[np.float32]:
        """float32 array; screen 1, row 13 'VOID'"""
    @property
    def rho(self) -> NDArray[np.float32]:
        """float32 array, kg/m^3; screen 1, row 8 'DEN kg/m^3', INTENSIVE"""
    @property
    def v(self) -> NDArray[np.float32]:
        """float32 array, m^3/kg; screen 1, row 9 'v m^3/kg', INTENSIVE"""
    @property
    def h(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg; screen 1, row 10 'h kJ/kg', INTENSIVE"""
    @property
    def s(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 1, row 12 's kJ/kg K', INTENSIVE"""
    @property
    def e(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg; screen 1, row 11 'e kJ/kg', INTENSIVE"""
    @property
    def psat_of_t(self) -> NDArray[np.float32]:
        """float32 array, MPa; screen 1, row 6 'Psat(T)'"""
    @property
    def tsat_of_p(self) -> NDArray[np.float32]:
        """float32 array, deg C; screen 1, row 6 'Tsat(P)'"""
    def as_dict(self) -> dict[str, Any]: ...

class DerivativeArrays:
    """The derivatives of many states, one float32 array each."""
    @property
    def drho_dp_liquid(self) -> NDArray[np.float32]:
        """float32 array, (kg/m^3)/MPa; screen 2, row 8 'dRho/dP', LIQUID PHASE"""
    @property
    def drho_dt_liquid(self) -> NDArray[np.float32]:
        """float32 array, (kg/m^3)/K; screen 2, row 9 'dRho/dT', LIQUID PHASE"""
    @property
    def drho_dp_vapour(self) -> NDArray[np.float32]:
        """float32 array, (kg/m^3)/MPa; screen 2, row 8 'dRho/dP', VAPOUR PHASE"""
    @property
    def drho_dt_vapour(self) -> NDArray[np.float32]:
        """float32 array, (kg/m^3)/K; screen 2, row 9 'dRho/dT', VAPOUR PHASE"""
    @property
    def dh_dp_liquid(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg)/MPa; screen 2, row 10 'dh/dP', LIQUID PHASE"""
    @property
    def dh_dt_liquid(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg)/K; screen 2, row 11 'dh/dT', LIQUID PHASE"""
    @property
    def dh_dp_vapour(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg)/MPa; screen 2, row 10 'dh/dP', VAPOUR PHASE"""
    @property
    def dh_dt_vapour(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg)/K; screen 2, row 11 'dh/dT', VAPOUR PHASE"""
    @property
    def dp_drho(self) -> NDArray[np.float32]:
        """float32 array, MPa/(kg/m^3); screen 2, row 12 'dP=', *dRho"""
    @property
    def dp_dh(self) -> NDArray[np.float32]:
        """float32 array, MPa/(kJ/kg); screen 2, row 12 'dP=', *dh"""
    @property
    def dt_drho(self) -> NDArray[np.float32]:
        """float32 array, K/(kg/m^3); screen 2, row 12 'dT=', *dRho"""
    @property
    def dt_dh(self) -> NDArray[np.float32]:
        """float32 array, K/(kJ/kg); screen 2, row 12 'dT=', *dh"""
    @property
    def dp_coef_mass(self) -> NDArray[np.float32]:
        """float32 array; screen 2, row 13 'dP = (numerator)', *dM"""
    @property
    def dp_coef_enthalpy(self) -> NDArray[np.float32]:
        """float32 array; screen 2, row 13 'dP = (numerator)', *dH"""
    @property
    def dp_coef_volume(self) -> NDArray[np.float32]:
        """float32 array; screen 2, row 13 'dP = (numerator)', *dV"""
    @property
    def dp_coef_vapour_mass(self) -> NDArray[np.float32]:
        """float32 array; screen 2, row 15 'dP = (denominator)', * Mg"""
    @property
    def dp_coef_liquid_mass(self) -> NDArray[np.float32]:
        """float32 array; screen 2, row 15 'dP = (denominator)', * Mf"""
    @property
    def dtsat_dp(self) -> NDArray[np.float32]:
        """float32 array, K/MPa; screen 2, row 6 'DTDP'"""
    @property
    def dpsat_dt(self) -> NDArray[np.float32]:
        """float32 array, MPa/K; screen 2, row 6 'DPDT'"""
    @property
    def drho_dp(self) -> NDArray[np.float32]:
        """float32 array, (kg/m^3)/MPa; screen 2, row 8 'dRho/dP', INTENSIVE"""
    @property
    def drho_dt(self) -> NDArray[np.float32]:
        """float32 array, (kg/m^3)/K; screen 2, row 9 'dRho/dT', INTENSIVE"""
    @property
    def dh_dp(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg)/MPa; screen 2, row 10 'dh/dP', INTENSIVE"""
    @property
    def dh_dt(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg)/K; screen 2, row 11 'dh/dT', INTENSIVE"""
    @property
    def ds_dp_liquid(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg K)/MPa"""
    @property
    def ds_dt_liquid(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg K)/K"""
    @property
    def ds_dp_vapour(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg K)/MPa"""
    @property
    def ds_dt_vapour(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg K)/K"""
    @property
    def ds_dp(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg K)/MPa"""
    @property
    def ds_dt(self) -> NDArray[np.float32]:
        """float32 array, (kJ/kg K)/K"""
    def as_dict(self) -> dict[str, Any]: ...

class TransportArrays:
    """The transport values of many states, one float32 array each."""
    @property
    def cp_liquid(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 3, row 8 'Cp kJ/kg K', LIQUID PHASE"""
    @property
    def cp_vapour(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 3, row 8 'Cp kJ/kg K', VAPOUR PHASE"""
    @property
    def mu_liquid(self) -> NDArray[np.float32]:
        """float32 array, 10^-6 kg/m s; screen 3, row 10 'mu kg/sm (*10^-6)', LIQUID PHASE"""
    @property
    def mu_vapour(self) -> NDArray[np.float32]:
        """float32 array, 10^-6 kg/m s; screen 3, row 10 'mu kg/sm (*10^-6)', VAPOUR PHASE"""
    @property
    def beta_liquid(self) -> NDArray[np.float32]:
        """float32 array, 1/K; screen 3, row 11 'beta 1/K', LIQUID PHASE"""
    @property
    def beta_vapour(self) -> NDArray[np.float32]:
        """float32 array, 1/K; screen 3, row 11 'beta 1/K', VAPOUR PHASE"""
    @property
    def kappa_liquid(self) -> NDArray[np.float32]:
        """float32 array, m^2/N; screen 3, row 12 'k m^2/N', LIQUID PHASE"""
    @property
    def kappa_vapour(self) -> NDArray[np.float32]:
        """float32 array, m^2/N; screen 3, row 12 'k m^2/N', VAPOUR PHASE"""
    @property
    def cp(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 3, row 8 'Cp kJ/kg K', INTENSIVE"""
    @property
    def mu(self) -> NDArray[np.float32]:
        """float32 array, 10^-6 kg/m s; screen 3, row 10 'mu kg/sm (*10^-6)', INTENSIVE"""
    @property
    def beta(self) -> NDArray[np.float32]:
        """float32 array, 1/K; screen 3, row 11 'beta 1/K', INTENSIVE"""
    @property
    def kappa(self) -> NDArray[np.float32]:
        """float32 array, m^2/N; screen 3, row 12 'k m^2/N', INTENSIVE"""
    @property
    def sound_liquid(self) -> NDArray[np.float32]:
        """float32 array, m/s; screen 3, row 13 'c m/s', LIQUID PHASE"""
    @property
    def sound_vapour(self) -> NDArray[np.float32]:
        """float32 array, m/s; screen 3, row 13 'c m/s', VAPOUR PHASE"""
    @property
    def sound(self) -> NDArray[np.float32]:
        """float32 array, m/s; screen 3, row 13 'c m/s', INTENSIVE"""
    @property
    def cv_liquid(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 3, row 9 'Cv kJ/kg K', LIQUID PHASE"""
    @property
    def cv_vapour(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 3, row 9 'Cv kJ/kg K', VAPOUR PHASE"""
    @property
    def cv(self) -> NDArray[np.float32]:
        """float32 array, kJ/kg K; screen 3, row 9 'Cv kJ/kg K', INTENSIVE"""
    def as_dict(self) -> dict[str, Any]: ...

class StateArrays:
    """Many calculated states, as states() returns them: one array per field of
    State, each of the broadcast shape of the entries. A text field N is also
    given as N_codes, small integer codes into the tuple N_texts; its str array
    is made from them when first read. Values alike for every element (flag,
    method, ...) are held once, as read-only arrays.
    """
    @property
    def pressure(self) -> NDArray[np.float32]:
        """float32 array, MPa: entered, then solved; screen 1, row 5 'PRESSURE'"""
    @property
    def temperature(self) -> NDArray[np.float32]:
        """float32 array, deg C: entered, then solved; screen 1, row 5 'TEMPERATURE'"""
    @property
    def flag(self) -> NDArray[np.int32]:
        """int32 array: the pair of known values, 0 to 7; screen 1, row 5 'FLAG'"""
    @property
    def choice(self) -> NDArray[np.int32]:
        """int32 array: for flag 1 and 2 the mixture value given, 0 none, 1 rho, 2 h, 3 x, 4
        void
        """
    @property
    def choice_value(self) -> NDArray[np.float32]:
        """float32 array: for flag 1 and 2 the mixture value given, in its own unit"""
    @property
    def tolerance(self) -> NDArray[np.float32]:
        """float32 array: relative tolerance of the iteration (flag 3 to 7)"""
    @property
    def iterations(self) -> NDArray[np.int32]:
        """int32 array: the iterations performed (flag 3 to 7); screen 1, row 14"""
    @property
    def region(self) -> NDArray[np.int32]:
        """int32 array, the int values of Region; screen 1, row 5 'STATE'"""
    @property
    def solver_message(self) -> NDArray[np.str_]:
        """str array, without leading and trailing blanks; screen 1, row 14"""
    @property
    def solver_message_codes(self) -> NDArray[np.uint16]:
        """uint16 array: solver_message as codes into solver_message_texts (0 the empty text);
        solver_message is solver_message_texts taken at these codes
        """
    @property
    def solver_message_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of solver_message, '' first"""
    @property
    def converged(self) -> NDArray[np.bool_]:
        """bool array: false where no state is returned (the iteration stopped without
        converging, or the bracketed method's 'no-state')
        """
    @property
    def limited(self) -> NDArray[np.str_]:
        """str array: the entered values the fixed ranges moved, e.g. 'P h'"""
    @property
    def limited_codes(self) -> NDArray[np.uint16]:
        """uint16 array: limited as codes into limited_texts (0 the empty text); limited is
        limited_texts taken at these codes
        """
    @property
    def limited_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of limited, '' first"""
    @property
    def properties(self) -> PropertyArrays:
        """PropertyArrays: the properties, one float32 array each"""
    @property
    def derivatives(self) -> DerivativeArrays:
        """DerivativeArrays: the derivatives, one float32 array each"""
    @property
    def transport(self) -> TransportArrays:
        """TransportArrays: the transport values, one float32 array each"""
    @property
    def message_line(self) -> NDArray[np.str_]:
        """str array: the last range warning of each calculation, without leading and trailing
        blanks ('' when none)
        """
    @property
    def message_line_codes(self) -> NDArray[np.uint16]:
        """uint16 array: message_line as codes into message_line_texts (0 the empty text);
        message_line is message_line_texts taken at these codes
        """
    @property
    def message_line_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of message_line, '' first"""
    @property
    def warnings(self) -> NDArray[np.str_]:
        """str array: the range warnings of each state returned, State.warnings joined by '; '
        ('' when none, and for a 'no-state' answer); listed when warnings, warnings_codes or
        warnings_texts is first read: a whole flag 0 state inside the fixed ranges keeps the
        warnings it heard as it was calculated, any other state is evaluated again at its
        region, pressure and temperature then, so a call whose warnings are never read does
        not pay for that
        """
    @property
    def warnings_codes(self) -> NDArray[np.uint16]:
        """uint16 array: warnings as codes into warnings_texts (0 the empty text); warnings is
        warnings_texts taken at these codes
        """
    @property
    def warnings_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of warnings, '' first"""
    @property
    def method(self) -> NDArray[np.str_]:
        """str array: the method that found the unknown P or T, 'newton' or 'bracketed'"""
    @property
    def method_codes(self) -> NDArray[np.uint16]:
        """uint16 array: method as codes into method_texts (0 the empty text); method is
        method_texts taken at these codes
        """
    @property
    def method_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of method, '' first"""
    @property
    def outcome(self) -> NDArray[np.str_]:
        """str array: how the calculation ended: 'found'; 'not-converged' where the Newton
        iteration stopped; with method='bracketed' 'no-state' where no state with the pair
        lies within the limits (its values are NaN and solver_message names the bound) and
        'ambiguous' where the pair has more than one state
        """
    @property
    def outcome_codes(self) -> NDArray[np.uint16]:
        """uint16 array: outcome as codes into outcome_texts (0 the empty text); outcome is
        outcome_texts taken at these codes
        """
    @property
    def outcome_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of outcome, '' first"""
    @property
    def limit(self) -> NDArray[np.str_]:
        """str array: for 'no-state' the bound the search ran into: 'pressure-low', 'pressure-
        high', 'temperature-low', 'temperature-high', 'saturation-line', 'fit-range' or
        'fit-jump' (a fit jumps over the pair between two pieces; with side= the state at
        that end); '' otherwise
        """
    @property
    def limit_codes(self) -> NDArray[np.uint16]:
        """uint16 array: limit as codes into limit_texts (0 the empty text); limit is
        limit_texts taken at these codes
        """
    @property
    def limit_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of limit, '' first"""
    @property
    def others(self) -> NDArray[np.str_]:
        """str array, the names joined by a blank: for 'ambiguous' the other phases that hold a
        state with the pair ('liquid', 'mixture', 'vapour'); impose one with phase= to get
        its state
        """
    @property
    def others_codes(self) -> NDArray[np.uint16]:
        """uint16 array: others as codes into others_texts (0 the empty text); others is
        others_texts taken at these codes
        """
    @property
    def others_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of others, '' first"""
    @property
    def several_in_phase(self) -> NDArray[np.bool_]:
        """bool array: for 'ambiguous': the phase returned itself holds more than one state
        with the pair
        """
    @property
    def pair(self) -> NDArray[np.str_]:
        """str array: the known pair, e.g. 'h,P' for flag 6 or 'P,s' for a state asked for
        without a flag
        """
    @property
    def pair_codes(self) -> NDArray[np.uint16]:
        """uint16 array: pair as codes into pair_texts (0 the empty text); pair is pair_texts
        taken at these codes
        """
    @property
    def pair_texts(self) -> tuple[str, ...]:
        """tuple of str: the distinct texts of pair, '' first"""
    def as_dict(self) -> dict[str, Any]: ...

class PartialState:
    """A state asked for in part, as state(fields=...) returns it: pressure,
    temperature, region and converged, the fields asked for (by their State or
    group attribute names), message_line, and with method= the fields of the
    inversion. message_line is the last warning of the fits the calculation
    called. It has no warnings: the list of the range warnings of the state
    returned needs every fit of its final evaluation, which a state in part does
    not evaluate.
    """
    def __getattr__(self, name: str) -> Any: ...
    def as_dict(self) -> dict[str, Any]: ...

class PartialStates:
    """Many states asked for in part, as states(fields=...) returns them: one array
    per field of PartialState. A text field N is also given as N_codes and
    N_texts, as in StateArrays.
    """
    def __getattr__(self, name: str) -> Any: ...
    def as_dict(self) -> dict[str, Any]: ...

@overload
def state(flag: Integer, *, P: Real = ..., T: Real = ..., V: Real = ..., rho: Real = ..., h: Real = ..., x: Real = ..., void: Real = ..., tol: Real = ..., maxiter: Integer = ..., method: Literal["newton", "bracketed"] = ..., phase: Literal["liquid", "mixture", "vapour"] = ..., fields: None = ...) -> State: ...

@overload
def state(flag: Integer, *, P: Real = ..., T: Real = ..., V: Real = ..., rho: Real = ..., h: Real = ..., x: Real = ..., void: Real = ..., tol: Real = ..., maxiter: Integer = ..., method: Literal["newton", "bracketed"] = ..., phase: Literal["liquid", "mixture", "vapour"] = ..., fields: str | Sequence[str]) -> PartialState:
    """state(flag, **values) -> State

    One calculation of a state from two known values, as h2oprops-eval's state
    request runs it: for example state(flag=6, P=1.0, h=2900.0).

    The keywords, with their units and the ranges the solver holds them to (a
    value outside is moved to the nearest bound, and `limited` names it):
        P        pressure, MPa (0.002 to 21.5)
        T        temperature, deg C (18 to 450)
        V        volume of the system, m^3 (default 1)
        rho      density, kg/m^3 (0.0001 to 1100)
        h        specific enthalpy, kJ/kg (0 to 3000)
        x        quality (vapour mass fraction)
        void     void fraction (vapour volume fraction)
        tol      relative tolerance of the iteration (default 1e-6)
        maxiter  maximum number of iterations (an integer, default 200)
        s        specific entropy (a pair without a FLAG), kJ/kg K
        e        specific internal energy (a pair without a FLAG), kJ/kg

    Each flag takes exactly these (V always optional):
        flag=0  P and T
        flag=1  P, and at most one of rho, h, x, void (saturated mixture)
        flag=2  T, and at most one of rho, h, x, void (saturated mixture)
        flag=3  rho and h; optional start values P and T, tol, maxiter
        flag=4  rho and P; optional start value T, tol, maxiter
        flag=5  rho and T; optional start value P, tol, maxiter
        flag=6  h and P; optional start value T, tol, maxiter
        flag=7  h and T; optional start value P, tol, maxiter
    A start value left out is 0, the value a user types at the prompts, so the
    result is exactly that of the same entry in the interactive program and in
    h2oprops-eval.
    Without flag the two known values name the pair: a flag's pair is that flag
    (state(P=1.0, h=2900.0) is flag 6), and P,s  T,s  P,e  T,e  h,s  rho,e (s
    kJ/kg K,
    e the internal energy kJ/kg) are found by the bracketed search and answered
    as the
    direct state found (flag 0, or flag 1 of P and the quality), e.g.
    state(P=1.0, s=7.12); they take V and tol, and phase and side.

    How flag 3 to 7 find the unknown P or T (outcome says how it ended):
        method='newton'     the relaxed Newton iteration of the programs (default)
        method='bracketed'  a search inside each region's own interval: it finds
                            the state or answers outcome 'no-state', and marks a
                            pair with more than one state 'ambiguous'
        phase='liquid', 'mixture' or 'vapour' (with method='bracketed'): only that
                            phase is searched
        side='below' or 'above' (with method='bracketed'): of several states in the
                            phase, the one of the lowest or highest unknown; where a
                            fit jumps over the pair (limit 'fit-jump'), the state at
                            that end of the jump
    With method='bracketed', tol is how narrow the bracket around the unknown
    ends
    (a looser one gives a less exact state, never none: whether the pair has a
    state
    is decided at 1e-6 whatever tol), and maxiter is not read.

    Returns a State: pressure (MPa), temperature (deg C), iterations, region (a
    Region), converged, limited, solver_message, message_line, warnings (the
    range warnings of the state returned, a tuple of str), method, outcome,
    limit, others, several_in_phase, and the groups properties, derivatives and
    transport; every real value is a numpy.float32.

    With fields=('h', 'v', 's', 'cp') (names of State and of its groups, or one
    str of names separated by commas) only the fits those fields need are
    evaluated, and a PartialState is returned: pressure, temperature, region and
    converged, the fields asked for, each the same value as in the whole State,
    and message_line, which is the last warning of the fits the calculation
    called (it may differ from the whole State's); with method= also method,
    outcome, limit, others, several_in_phase. It has no warnings, as
    h2oprops-eval's fields= answer has none: the fits not asked for are not
    evaluated.

    Raises TypeError for a value that is not a number, an unknown keyword, a
    keyword the flag does not take (method and phase for flag 0 to 2) or one it
    needs left out; ValueError for a flag outside 0 to 7, a value that is not
    finite, or a method or phase not listed above. Range warnings are returned
    in message_line, never printed.
    """

@overload
def states(flag: Integer, *, P: ArrayLike = ..., T: ArrayLike = ..., V: ArrayLike = ..., rho: ArrayLike = ..., h: ArrayLike = ..., x: ArrayLike = ..., void: ArrayLike = ..., tol: ArrayLike = ..., maxiter: ArrayLike = ..., method: Literal["newton", "bracketed"] = ..., phase: Literal["liquid", "mixture", "vapour"] = ..., fields: None = ...) -> StateArrays: ...

@overload
def states(flag: Integer, *, P: ArrayLike = ..., T: ArrayLike = ..., V: ArrayLike = ..., rho: ArrayLike = ..., h: ArrayLike = ..., x: ArrayLike = ..., void: ArrayLike = ..., tol: ArrayLike = ..., maxiter: ArrayLike = ..., method: Literal["newton", "bracketed"] = ..., phase: Literal["liquid", "mixture", "vapour"] = ..., fields: str | Sequence[str]) -> PartialStates:
    """states(flag, **values) -> StateArrays

    Many calculations of one flag in one call: each keyword is a number or an
    array of any shape, broadcast together as in a NumPy ufunc, and every
    element is solved exactly as state() solves it. For example states(flag=0,
    P=numpy.full(100, 1.0), T=numpy.linspace(20, 400, 100)).

    The keywords, with their units and the ranges the solver holds them to (a
    value outside is moved to the nearest bound, and `limited` names it):
        P        pressure, MPa (0.002 to 21.5)
        T        temperature, deg C (18 to 450)
        V        volume of the system, m^3 (default 1)
        rho      density, kg/m^3 (0.0001 to 1100)
        h        specific enthalpy, kJ/kg (0 to 3000)
        x        quality (vapour mass fraction)
        void     void fraction (vapour volume fraction)
        tol      relative tolerance of the iteration (default 1e-6)
        maxiter  maximum number of iterations (an integer, default 200)
        s        specific entropy (a pair without a FLAG), kJ/kg K
        e        specific internal energy (a pair without a FLAG), kJ/kg

    Each flag takes exactly these (V always optional):
        flag=0  P and T
        flag=1  P, and at most one of rho, h, x, void (saturated mixture)
        flag=2  T, and at most one of rho, h, x, void (saturated mixture)
        flag=3  rho and h; optional start values P and T, tol, maxiter
        flag=4  rho and P; optional start value T, tol, maxiter
        flag=5  rho and T; optional start value P, tol, maxiter
        flag=6  h and P; optional start value T, tol, maxiter
        flag=7  h and T; optional start value P, tol, maxiter
    A start value left out is 0, the value a user types at the prompts, so the
    result is exactly that of the same entry in the interactive program and in
    h2oprops-eval.
    Without flag the two known values name the pair: a flag's pair is that flag
    (state(P=1.0, h=2900.0) is flag 6), and P,s  T,s  P,e  T,e  h,s  rho,e (s
    kJ/kg K,
    e the internal energy kJ/kg) are found by the bracketed search and answered
    as the
    direct state found (flag 0, or flag 1 of P and the quality), e.g.
    state(P=1.0, s=7.12); they take V and tol, and phase and side.

    How flag 3 to 7 find the unknown P or T (outcome says how it ended):
        method='newton'     the relaxed Newton iteration of the programs (default)
        method='bracketed'  a search inside each region's own interval: it finds
                            the state or answers outcome 'no-state', and marks a
                            pair with more than one state 'ambiguous'
        phase='liquid', 'mixture' or 'vapour' (with method='bracketed'): only that
                            phase is searched
        side='below' or 'above' (with method='bracketed'): of several states in the
                            phase, the one of the lowest or highest unknown; where a
                            fit jumps over the pair (limit 'fit-jump'), the state at
                            that end of the jump
    With method='bracketed', tol is how narrow the bracket around the unknown
    ends
    (a looser one gives a less exact state, never none: whether the pair has a
    state
    is decided at 1e-6 whatever tol), and maxiter is not read.

    Returns a StateArrays with one array of the broadcast shape per field, under
    the names of State: float32 for values, int32 for flag, choice, iterations
    and region (compare with Region members), bool for converged, str for
    solver_message, message_line, limited (the names joined by a blank, e.g. 'P
    h') and warnings (joined by '; '). A text field N is held as uint16 codes,
    N_codes, into the tuple of its distinct texts, N_texts; N itself, the str
    array, is made from them when first read; the warnings are listed only then:
    as heard while they were calculated for whole flag 0 states inside the fixed
    ranges, by evaluating the state returned again for the others. Values alike
    for every element (flag, method, ...) are held once, as read-only arrays.
    With fields= only those fields are computed and a PartialStates is returned,
    one array per field of state(fields=...)'s answer. The interpreter lock is
    released while the states are solved, so threads run in parallel; Ctrl-C
    stops a long call within milliseconds with KeyboardInterrupt.

    Raises TypeError and ValueError as state() does, naming the argument (and
    the element of an array), and ValueError for shapes that do not broadcast.
    """

@overload
def CPF(P: Real) -> tuple[np.float32, str]: ...

@overload
def CPF(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """CPF(P) -> (value, warning)

    Saturated liquid specific heat, kJ/kg K.

    Arguments:
        P: pressure, MPa

    Valid for 0.03 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def CPFSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def CPFSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """CPFSUB(P, T) -> (value, warning)

    Subcooled liquid specific heat, kJ/kg K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 89.96 <= T <= 357.03 deg C. Outside, the
    fit is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def CPG(P: Real) -> tuple[np.float32, str]: ...

@overload
def CPG(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """CPG(P) -> (value, warning)

    Saturated vapour specific heat, kJ/kg K.

    Arguments:
        P: pressure, MPa

    Valid for 0.05 <= P <= 20.4 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def CPGSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def CPGSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """CPGSUB(P, T) -> (value, warning)

    Superheated vapour specific heat, kJ/kg K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.07 <= P <= 14 MPa, TSAT(P) <= T <= 400 deg C. Outside, the fit
    is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DDFSUBDP(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DDFSUBDP(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DDFSUBDP(P, T) -> (value, warning)

    dDFSUB/dP at constant T, (kg/m^3)/MPa.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DDFSUBDT(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DDFSUBDT(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DDFSUBDT(P, T) -> (value, warning)

    dDFSUB/dT at constant P, (kg/m^3)/K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DDGSUPDP(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DDGSUPDP(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DDGSUPDP(P, T) -> (value, warning)

    dDGSUP/dP at constant T, (kg/m^3)/MPa.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.085 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, the fit
    is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DDGSUPDT(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DDGSUPDT(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DDGSUPDT(P, T) -> (value, warning)

    dDGSUP/dT at constant P, (kg/m^3)/K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.085 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, the fit
    is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DF(P: Real) -> tuple[np.float32, str]: ...

@overload
def DF(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DF(P) -> (value, warning)

    Saturated liquid density, kg/m^3.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DFSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DFSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DFSUB(P, T) -> (value, warning)

    Subcooled liquid density, kg/m^3.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C. Outside, the
    fit is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DG(P: Real) -> tuple[np.float32, str]: ...

@overload
def DG(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DG(P) -> (value, warning)

    Saturated vapour density, kg/m^3.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DGSUP(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DGSUP(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DGSUP(P, T) -> (value, warning)

    Superheated vapour density, kg/m^3.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.085 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, the fit
    is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DHFDP(P: Real) -> tuple[np.float32, str]: ...

@overload
def DHFDP(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DHFDP(P) -> (value, warning)

    Slope of HF along saturation, (kJ/kg)/MPa.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DHFSUBDP(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DHFSUBDP(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DHFSUBDP(P, T) -> (value, warning)

    dHFSUB/dP at constant T, (kJ/kg)/MPa.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DHFSUBDT(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DHFSUBDT(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DHFSUBDT(P, T) -> (value, warning)

    dHFSUB/dT at constant P, (kJ/kg)/K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DHGDP(P: Real) -> tuple[np.float32, str]: ...

@overload
def DHGDP(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DHGDP(P) -> (value, warning)

    Slope of HG along saturation, (kJ/kg)/MPa.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DHGSUBDP(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DHGSUBDP(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DHGSUBDP(P, T) -> (value, warning)

    dHGSUB/dP at constant T, (kJ/kg)/MPa.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.075 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DHGSUBDT(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DHGSUBDT(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DHGSUBDT(P, T) -> (value, warning)

    dHGSUB/dT at constant P, (kJ/kg)/K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.075 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DPDT(T: Real) -> tuple[np.float32, str]: ...

@overload
def DPDT(T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DPDT(T) -> (value, warning)

    Slope of the saturation pressure, MPa/K.

    Arguments:
        T: temperature, deg C

    Valid for 18 <= T <= 373 deg C. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DSFDP(P: Real) -> tuple[np.float32, str]: ...

@overload
def DSFDP(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DSFDP(P) -> (value, warning)

    Slope of SF along saturation, (kJ/kg K)/MPa.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DSFSUBDP(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DSFSUBDP(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DSFSUBDP(P, T) -> (value, warning)

    dSFSUB/dP at constant T, (kJ/kg K)/MPa.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 89.96 <= T <= 357.03 deg C. Outside, the
    fit is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DSFSUBDT(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DSFSUBDT(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DSFSUBDT(P, T) -> (value, warning)

    dSFSUB/dT at constant P, (kJ/kg K)/K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 89.96 <= T <= 357.03 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DSGDP(P: Real) -> tuple[np.float32, str]: ...

@overload
def DSGDP(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DSGDP(P) -> (value, warning)

    Slope of SG along saturation, (kJ/kg K)/MPa.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DSGSUBDP(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DSGSUBDP(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DSGSUBDP(P, T) -> (value, warning)

    dSGSUB/dP at constant T, (kJ/kg K)/MPa.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.07 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DSGSUBDT(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def DSGSUBDT(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DSGSUBDT(P, T) -> (value, warning)

    dSGSUB/dT at constant P, (kJ/kg K)/K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.07 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, it is
    evaluated at the arguments as given and writes no warning of its own; the
    fits it calls may warn.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def DTDP(P: Real) -> tuple[np.float32, str]: ...

@overload
def DTDP(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DTDP(P) -> (value, warning)

    Slope of the saturation temperature, K/MPa.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DVFDP(P: Real) -> tuple[np.float32, str]: ...

@overload
def DVFDP(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DVFDP(P) -> (value, warning)

    Slope of VF along saturation, (m^3/kg)/MPa.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def DVGDP(P: Real) -> tuple[np.float32, str]: ...

@overload
def DVGDP(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """DVGDP(P) -> (value, warning)

    Slope of VG along saturation, (m^3/kg)/MPa.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def HF(P: Real) -> tuple[np.float32, str]: ...

@overload
def HF(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """HF(P) -> (value, warning)

    Saturated liquid enthalpy, kJ/kg.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def HFSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def HFSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """HFSUB(P, T) -> (value, warning)

    Subcooled liquid enthalpy, kJ/kg.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C. Outside, the
    fit is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def HG(P: Real) -> tuple[np.float32, str]: ...

@overload
def HG(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """HG(P) -> (value, warning)

    Saturated vapour enthalpy, kJ/kg.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def HGSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def HGSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """HGSUB(P, T) -> (value, warning)

    Superheated vapour enthalpy, kJ/kg.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.075 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, the fit
    is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def PSAT(T: Real) -> tuple[np.float32, str]: ...

@overload
def PSAT(T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """PSAT(T) -> (value, warning)

    Saturation pressure, MPa.

    Arguments:
        T: temperature, deg C

    Valid for 18 <= T <= 373 deg C. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def SF(P: Real) -> tuple[np.float32, str]: ...

@overload
def SF(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """SF(P) -> (value, warning)

    Saturated liquid entropy, kJ/kg K.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def SFSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def SFSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """SFSUB(P, T) -> (value, warning)

    Subcooled liquid entropy, kJ/kg K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 89.96 <= T <= 357.03 deg C. Outside, the
    fit is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def SG(P: Real) -> tuple[np.float32, str]: ...

@overload
def SG(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """SG(P) -> (value, warning)

    Saturated vapour entropy, kJ/kg K.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def SGSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def SGSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """SGSUB(P, T) -> (value, warning)

    Superheated vapour entropy, kJ/kg K.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.07 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, the fit
    is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def TSAT(P: Real) -> tuple[np.float32, str]: ...

@overload
def TSAT(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """TSAT(P) -> (value, warning)

    Saturation temperature, deg C.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def VF(P: Real) -> tuple[np.float32, str]: ...

@overload
def VF(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """VF(P) -> (value, warning)

    Saturated liquid specific volume, m^3/kg.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def VFSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def VFSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """VFSUB(P, T) -> (value, warning)

    Subcooled liquid specific volume, m^3/kg.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for PSAT(T) <= P <= 18 MPa, 91.79 <= T <= 357.03 deg C. Outside, the
    fit is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def VG(P: Real) -> tuple[np.float32, str]: ...

@overload
def VG(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """VG(P) -> (value, warning)

    Saturated vapour specific volume, m^3/kg.

    Arguments:
        P: pressure, MPa

    Valid for 0.002 <= P <= 21.5 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def VGSUB(P: Real, T: Real) -> tuple[np.float32, str]: ...

@overload
def VGSUB(P: ArrayLike, T: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """VGSUB(P, T) -> (value, warning)

    Superheated vapour specific volume, m^3/kg.

    Arguments:
        P: pressure, MPa
        T: temperature, deg C

    Valid for 0.085 <= P <= 18 MPa, TSAT(P) <= T <= 450 deg C. Outside, the fit
    is evaluated at the violated bound and the warning names the fit and the
    bound.

    Each argument is a real number or an array of any shape (P and T broadcast
    together as in a NumPy ufunc), rounded to float32. A number gives (float32
    value, warning str), '' when the value needed no warning; an array gives
    (float32 array of values, str array of warnings), one per element. Nothing
    is printed.
    """

@overload
def VISCF(P: Real) -> tuple[np.float32, str]: ...

@overload
def VISCF(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """VISCF(P) -> (value, warning)

    Saturated liquid viscosity, 10^-6 kg/m s.

    Arguments:
        P: pressure, MPa

    Valid for 0.035 <= P <= 21.45 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """

@overload
def VISCG(P: Real) -> tuple[np.float32, str]: ...

@overload
def VISCG(P: ArrayLike) -> tuple[NDArray[np.float32], NDArray[np.str_]]:
    """VISCG(P) -> (value, warning)

    Saturated vapour viscosity, 10^-6 kg/m s.

    Arguments:
        P: pressure, MPa

    Valid for 0.04 <= P <= 21.35 MPa. Outside, the fit is evaluated at the
    violated bound and the warning names the fit and the bound.

    Each argument is a real number or an array of any shape, rounded to float32.
    A number gives (float32 value, warning str), '' when the value needed no
    warning; an array gives (float32 array of values, str array of warnings),
    one per element. Nothing is printed.
    """
