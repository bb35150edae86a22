! The h2oprops library for Fortran 2008: states and correlations of water and
! steam through the C interface of libh2oprops.so (h2oprops/capi.h).
!
! Compile the module into your program with gfortran (or any Fortran 2008
! compiler; a .mod file belongs to the compiler that wrote it, so the module
! is installed as source):
!
!   F=$(pkg-config --variable=prefix h2oprops-c)/share/h2oprops/fortran
!   gfortran -c $F/h2oprops.f90
!   gfortran app.f90 h2oprops.o $(pkg-config --libs h2oprops-c) -o app
!
! The correlations are elemental functions by their names, so TSAT(p) takes
! an array of pressures as it takes one. A state is a type(h2o_state) filled
! by h2o_request (a keyword request such as 'flag=6 P=1 h=2900') or by a
! typed call per pair (h2o_pt, h2o_ph, ..., and h2o_ps, h2o_hs, ... for the
! pairs without a FLAG, which the bracketed search solves); its fields are read by the names
! of h2oprops-eval's `fields` request: s%value('h'), s%text('region').
!
! Every state call and field takes an optional `stat` (the state calls also
! an optional `errmsg`), as allocate does. With stat present nothing stops
! the program; without it a refused request, a state not found, or an unknown
! field name writes the library's message (for a state not found, the
! solver's) to standard error and ends the program with error stop, so that
! no value of a failed call is used by accident. The elemental correlations give the fit's value, also outside
! its range, as the programs do; correlation_statuses says which elements
! were outside it (H2O_EWARNED), and which name is unknown.
module h2oprops
    use, intrinsic :: iso_c_binding, only: c_char, c_double, c_f_pointer, c_int, c_int32_t, &
                                           c_null_char, c_ptr, c_size_t
    use, intrinsic :: ieee_arithmetic, only: ieee_quiet_nan, ieee_value
    use, intrinsic :: iso_fortran_env, only: error_unit
    implicit none
    private

    ! The statuses, methods, phases and pairs of h2oprops/capi.h.
    integer, parameter, public :: H2O_OK = 0, H2O_EREFUSED = 1, H2O_ENOTFOUND = 2, &
                                  H2O_ENAME = 3, H2O_ENOTNUMBER = 4, H2O_ENOTTEXT = 5, &
                                  H2O_ENULL = 6, H2O_ESTATE = 7, H2O_ETRUNCATED = 8, &
                                  H2O_EWARNED = 9
    integer, parameter, public :: H2O_NEWTON = 0, H2O_BRACKETED = 1
    integer, parameter, public :: H2O_PHASE_ANY = 0, H2O_PHASE_LIQUID = 1, &
                                  H2O_PHASE_MIXTURE = 2, H2O_PHASE_VAPOUR = 3
    integer, parameter, public :: H2O_PAIR_PT = 0, H2O_PAIR_PX = 1, H2O_PAIR_TX = 2, &
                                  H2O_PAIR_RHOH = 3, H2O_PAIR_RHOP = 4, H2O_PAIR_RHOT = 5, &
                                  H2O_PAIR_PH = 6, H2O_PAIR_TH = 7, H2O_PAIR_PS = 8, &
                                  H2O_PAIR_TS = 9, H2O_PAIR_PE = 10, H2O_PAIR_TE = 11, &
                                  H2O_PAIR_HS = 12, H2O_PAIR_RHOE = 13
    integer, parameter, public :: H2O_SIDE_ANY = 0, H2O_SIDE_BELOW = 1, H2O_SIDE_ABOVE = 2

    ! The C struct h2o_state: 2048 bytes, private to the library.
    type, bind(c) :: c_state
        integer(c_int32_t) :: size, layout, status, reserved
        real(c_double) :: data(254)
    end type c_state

    !> A calculated state (or a refused request and its reason).
    type, public :: h2o_state
        private
        type(c_state) :: c
    contains
        procedure :: value => state_value
        procedure :: text => state_text
        procedure :: message => state_message
        procedure :: status => state_status
    end type h2o_state

    public :: h2o_request, h2o_pt, h2o_px, h2o_tx, h2o_rhoh, h2o_rhop, h2o_rhot, h2o_ph, h2o_th
    public :: h2o_ps, h2o_ts, h2o_pe, h2o_te, h2o_hs, h2o_rhoe
    public :: h2o_pairs, h2o_field_name, h2o_version, correlation, correlation_statuses
    include 'h2oprops_names.inc'

    integer, parameter :: text_length = 512

    interface
        function c_version() result(text) bind(c, name='h2o_version')
            import :: c_ptr
            type(c_ptr) :: text
        end function c_version

        function c_state_request(request, state, message, message_size) result(status) &
            bind(c, name='h2o_state_request')
            import :: c_char, c_int, c_size_t, c_state
            character(kind=c_char), intent(in) :: request(*)
            type(c_state), intent(out) :: state
            character(kind=c_char), intent(out) :: message(*)
            integer(c_size_t), value :: message_size
            integer(c_int) :: status
        end function c_state_request

        function c_state_pairs_side(pair, n, a, b, method, phase, side, states, statuses) &
            result(status) bind(c, name='h2o_state_pairs_side')
            import :: c_double, c_int, c_size_t, c_state
            integer(c_int), value :: pair
            integer(c_size_t), value :: n
            real(c_double), intent(in) :: a(*), b(*)
            integer(c_int), value :: method, phase, side
            type(c_state), intent(out) :: states(*)
            integer(c_int), intent(out) :: statuses(*)
            integer(c_int) :: status
        end function c_state_pairs_side

        function c_state_message(state, message, message_size) result(status) &
            bind(c, name='h2o_state_message')
            import :: c_char, c_int, c_size_t, c_state
            type(c_state), intent(in) :: state
            character(kind=c_char), intent(out) :: message(*)
            integer(c_size_t), value :: message_size
            integer(c_int) :: status
        end function c_state_message

        function c_field(state, name, value) result(status) bind(c, name='h2o_field')
            import :: c_char, c_double, c_int, c_state
            type(c_state), intent(in) :: state
            character(kind=c_char), intent(in) :: name(*)
            real(c_double), intent(out) :: value
            integer(c_int) :: status
        end function c_field

        function c_field_text(state, name, text, text_size) result(status) &
            bind(c, name='h2o_field_text')
            import :: c_char, c_int, c_size_t, c_state
            type(c_state), intent(in) :: state
            character(kind=c_char), intent(in) :: name(*)
            character(kind=c_char), intent(out) :: text(*)
            integer(c_size_t), value :: text_size
            integer(c_int) :: status
        end function c_field_text

        function c_field_name(index, name, name_size, is_number) result(status) &
            bind(c, name='h2o_field_name')
            import :: c_char, c_int, c_size_t
            integer(c_size_t), value :: index
            character(kind=c_char), intent(out) :: name(*)
            integer(c_size_t), value :: name_size
            integer(c_int), intent(out) :: is_number
            integer(c_int) :: status
        end function c_field_name

        ! Pure: the library keeps no state, and this call writes nothing.
        pure function c_correlation_value(name, a, b) result(value) &
            bind(c, name='h2o_correlation_value')
            import :: c_char, c_double
            character(kind=c_char), intent(in) :: name(*)
            real(c_double), value :: a, b
            real(c_double) :: value
        end function c_correlation_value

        function c_correlation_array(name, n, a, b, values, statuses) result(status) &
            bind(c, name='h2o_correlation_array')
            import :: c_char, c_double, c_int, c_size_t
            character(kind=c_char), intent(in) :: name(*)
            integer(c_size_t), value :: n
            real(c_double), intent(in) :: a(*), b(*)
            real(c_double), intent(out) :: values(*)
            integer(c_int), intent(out) :: statuses(*)
            integer(c_int) :: status
        end function c_correlation_array
    end interface

contains

    ! A C string as a Fortran string, up to its terminating null.
    function from_c(text) result(out)
        character(kind=c_char), intent(in) :: text(:)
        character(:), allocatable :: out
        integer :: n
        n = 0
        do while (n < size(text))
            if (text(n + 1) == c_null_char) exit
            n = n + 1
        end do
        allocate (character(n) :: out)
        out = transfer(text(1:n), out)
    end function from_c

    function to_c(text) result(out)
        character(*), intent(in) :: text
        character(kind=c_char, len=:), allocatable :: out
        out = text//c_null_char
    end function to_c

    ! The status to stat when given, else the end of the program on a failure.
    subroutine settle(status, stat, errmsg, message)
        integer(c_int), intent(in) :: status
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        character(*), intent(in) :: message
        if (present(stat)) stat = status
        if (status == H2O_OK .or. status == H2O_ETRUNCATED) return
        if (present(errmsg)) errmsg = message
        if (.not. present(stat)) then
            write (error_unit, '(a)') 'h2oprops: '//message
            error stop
        end if
    end subroutine settle

    ! What a state call that failed says: the solver's message for a state
    ! not found (no state, several, or an iteration stopped short), else the
    ! reason of the refusal.
    function failure_text(state, status) result(text)
        type(h2o_state), intent(in) :: state
        integer(c_int), intent(in) :: status
        character(:), allocatable :: text
        character(kind=c_char) :: buffer(text_length)
        if (status /= H2O_ENOTFOUND) then
            text = state%message()
            return
        end if
        if (c_field_text(state%c, to_c('solverMessage'), buffer, int(text_length, c_size_t)) &
            /= H2O_OK) buffer(1) = c_null_char
        text = from_c(buffer)
    end function failure_text

    !> The library's version, as "1.4.0".
    function h2o_version() result(text)
        character(:), allocatable :: text
        character(kind=c_char), pointer :: chars(:)
        call c_f_pointer(c_version(), chars, [32])
        text = from_c(chars)
    end function h2o_version

    !> A keyword request: the words of h2oprops-eval's state request without
    !> the word state, e.g. 'flag=6 P=1 h=2900 method=bracketed'.
    subroutine h2o_request(state, request, stat, errmsg)
        type(h2o_state), intent(out) :: state
        character(*), intent(in) :: request
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        character(kind=c_char) :: none(1)
        integer(c_int) :: status
        status = c_state_request(to_c(request), state%c, none, 0_c_size_t)
        call settle(status, stat, errmsg, failure_text(state, status))
    end subroutine h2o_request

    ! One typed pair through the array form, which carries the pair's code.
    subroutine one_pair(state, pair, a, b, method, phase, stat, errmsg, side)
        type(h2o_state), intent(out) :: state
        integer, intent(in) :: pair
        real(c_double), intent(in) :: a, b
        integer, intent(in), optional :: method, phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        type(h2o_state) :: states(1)
        integer :: stats(1)
        call h2o_pairs(states, pair, [a], [b], method, phase, stats, side)
        state = states(1)
        call settle(int(stats(1), c_int), stat, errmsg, failure_text(state, int(stats(1), c_int)))
    end subroutine one_pair

    !> FLAG 0: pressure (MPa) and temperature (deg C).
    subroutine h2o_pt(state, p, t, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: p, t
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_PT, p, t, stat=stat, errmsg=errmsg)
    end subroutine h2o_pt

    !> FLAG 1: saturation pressure (MPa) and quality.
    subroutine h2o_px(state, p, x, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: p, x
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_PX, p, x, stat=stat, errmsg=errmsg)
    end subroutine h2o_px

    !> FLAG 2: saturation temperature (deg C) and quality.
    subroutine h2o_tx(state, t, x, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: t, x
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_TX, t, x, stat=stat, errmsg=errmsg)
    end subroutine h2o_tx

    !> FLAG 3: density (kg/m^3) and enthalpy (kJ/kg).
    subroutine h2o_rhoh(state, rho, h, method, phase, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: rho, h
        integer, intent(in), optional :: method, phase
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_RHOH, rho, h, method, phase, stat, errmsg)
    end subroutine h2o_rhoh

    !> FLAG 4: density (kg/m^3) and pressure (MPa).
    subroutine h2o_rhop(state, rho, p, method, phase, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: rho, p
        integer, intent(in), optional :: method, phase
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_RHOP, rho, p, method, phase, stat, errmsg)
    end subroutine h2o_rhop

    !> FLAG 5: density (kg/m^3) and temperature (deg C).
    subroutine h2o_rhot(state, rho, t, method, phase, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: rho, t
        integer, intent(in), optional :: method, phase
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_RHOT, rho, t, method, phase, stat, errmsg)
    end subroutine h2o_rhot

    !> FLAG 6: pressure (MPa) and enthalpy (kJ/kg).
    subroutine h2o_ph(state, p, h, method, phase, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: p, h
        integer, intent(in), optional :: method, phase
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_PH, p, h, method, phase, stat, errmsg)
    end subroutine h2o_ph

    !> FLAG 7: temperature (deg C) and enthalpy (kJ/kg).
    subroutine h2o_th(state, t, h, method, phase, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: t, h
        integer, intent(in), optional :: method, phase
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_TH, t, h, method, phase, stat, errmsg)
    end subroutine h2o_th

    !> Without a FLAG, by the bracketed search: pressure (MPa) and entropy (kJ/kg K).
    subroutine h2o_ps(state, p, s, phase, side, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: p, s
        integer, intent(in), optional :: phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_PS, p, s, H2O_BRACKETED, phase, stat, errmsg, side)
    end subroutine h2o_ps

    !> Without a FLAG, by the bracketed search: temperature (deg C) and entropy (kJ/kg K).
    subroutine h2o_ts(state, t, s, phase, side, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: t, s
        integer, intent(in), optional :: phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_TS, t, s, H2O_BRACKETED, phase, stat, errmsg, side)
    end subroutine h2o_ts

    !> Without a FLAG, by the bracketed search: pressure (MPa) and internal energy (kJ/kg).
    subroutine h2o_pe(state, p, e, phase, side, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: p, e
        integer, intent(in), optional :: phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_PE, p, e, H2O_BRACKETED, phase, stat, errmsg, side)
    end subroutine h2o_pe

    !> Without a FLAG, by the bracketed search: temperature (deg C) and internal energy (kJ/kg).
    subroutine h2o_te(state, t, e, phase, side, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: t, e
        integer, intent(in), optional :: phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_TE, t, e, H2O_BRACKETED, phase, stat, errmsg, side)
    end subroutine h2o_te

    !> Without a FLAG, by the bracketed search: enthalpy (kJ/kg) and entropy (kJ/kg K).
    subroutine h2o_hs(state, h, s, phase, side, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: h, s
        integer, intent(in), optional :: phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_HS, h, s, H2O_BRACKETED, phase, stat, errmsg, side)
    end subroutine h2o_hs

    !> Without a FLAG, by the bracketed search: density (kg/m^3) and internal energy (kJ/kg).
    subroutine h2o_rhoe(state, rho, e, phase, side, stat, errmsg)
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: rho, e
        integer, intent(in), optional :: phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        call one_pair(state, H2O_PAIR_RHOE, rho, e, H2O_BRACKETED, phase, stat, errmsg, side)
    end subroutine h2o_rhoe

    !> The states of n pairs (H2O_PAIR_...): a(i) and b(i) in the order of the
    !> pair's name; side (H2O_SIDE_...) for a bracketed search. Every element
    !> is calculated; stat(i) is its status, and without stat the program ends
    !> if any element failed.
    subroutine h2o_pairs(states, pair, a, b, method, phase, stat, side)
        type(h2o_state), intent(out) :: states(:)
        integer, intent(in) :: pair
        real(c_double), intent(in) :: a(:), b(:)
        integer, intent(in), optional :: method, phase, side
        integer, intent(out), optional :: stat(:)
        type(c_state) :: c(size(states))
        integer(c_int) :: statuses(size(states))
        integer(c_int) :: m, f, s, status
        integer :: i
        if (size(a) /= size(states) .or. size(b) /= size(states)) then
            error stop 'h2oprops: h2o_pairs needs as many values of a and b as states'
        end if
        m = H2O_NEWTON
        f = H2O_PHASE_ANY
        s = H2O_SIDE_ANY
        if (present(method)) m = int(method, c_int)
        if (present(phase)) f = int(phase, c_int)
        if (present(side)) s = int(side, c_int)
        status = c_state_pairs_side(int(pair, c_int), int(size(states), c_size_t), a, b, m, f, s, &
                                    c, statuses)
        if (status /= H2O_OK) statuses = status
        do i = 1, size(states)
            states(i)%c = c(i)
        end do
        if (present(stat)) then
            stat = statuses
        else
            do i = 1, size(states)
                if (statuses(i) /= H2O_OK) then
                    call settle(statuses(i), message=failure_text(states(i), statuses(i)))
                end if
            end do
        end if
    end subroutine h2o_pairs

    !> A numeric field by name ('h', 'rho', 'iterations', 'converged', ...);
    !> NaN with a stat for a name that is not a numeric field of the state.
    function state_value(self, name, stat) result(value)
        class(h2o_state), intent(in) :: self
        character(*), intent(in) :: name
        integer, intent(out), optional :: stat
        real(c_double) :: value
        integer(c_int) :: status
        status = c_field(self%c, to_c(name), value)
        if (status /= H2O_OK) value = ieee_value(value, ieee_quiet_nan)
        call settle(status, stat, message='no numeric field '''//name//''' in this state')
    end function state_value

    !> A text field by name ('region', 'solverMessage', 'messageLine', ...).
    function state_text(self, name, stat) result(text)
        class(h2o_state), intent(in) :: self
        character(*), intent(in) :: name
        integer, intent(out), optional :: stat
        character(:), allocatable :: text
        character(kind=c_char) :: buffer(text_length)
        integer(c_int) :: status
        status = c_field_text(self%c, to_c(name), buffer, int(text_length, c_size_t))
        text = from_c(buffer)
        call settle(status, stat, message='no text field '''//name//''' in this state')
    end function state_text

    !> The reason of a refusal, else the correlations' warning line.
    function state_message(self) result(text)
        class(h2o_state), intent(in) :: self
        character(:), allocatable :: text
        character(kind=c_char) :: buffer(text_length)
        integer(c_int) :: status
        status = c_state_message(self%c, buffer, int(text_length, c_size_t))
        text = from_c(buffer)
        if (status == H2O_ESTATE) text = 'the state was never calculated'
    end function state_message

    !> The status of the call that filled the state.
    integer function state_status(self)
        class(h2o_state), intent(in) :: self
        state_status = int(self%c%status)
    end function state_status

    !> The name of field `index` (1, 2, ...) in the order of the fields
    !> request, and whether it is a number; stat H2O_ENAME past the last.
    subroutine h2o_field_name(index, name, is_number, stat)
        integer, intent(in) :: index
        character(:), allocatable, intent(out) :: name
        logical, intent(out) :: is_number
        integer, intent(out) :: stat
        character(kind=c_char) :: buffer(64)
        integer(c_int) :: number
        number = 0
        stat = c_field_name(int(index - 1, c_size_t), buffer, 64_c_size_t, number)
        name = from_c(buffer)
        is_number = number /= 0
    end subroutine h2o_field_name

    !> Any correlation by its name, elemental: correlation('HFSUB', p, t);
    !> b is not read by the one-argument fits. NaN for an unknown name.
    elemental function correlation(name, a, b) result(value)
        character(*), intent(in) :: name
        real(c_double), intent(in) :: a
        real(c_double), intent(in), optional :: b
        real(c_double) :: value
        real(c_double) :: second
        second = 0
        if (present(b)) second = b
        value = c_correlation_value(name//c_null_char, a, second)
    end function correlation

    !> A correlation of n arguments with the status of each: stat(i) is
    !> H2O_OK, or H2O_EWARNED outside the fit's range (the value is the fit's
    !> answer there); every stat is H2O_ENAME for an unknown name.
    subroutine correlation_statuses(name, a, b, values, stat)
        character(*), intent(in) :: name
        real(c_double), intent(in) :: a(:)
        real(c_double), intent(in), optional :: b(:)
        real(c_double), intent(out) :: values(:)
        integer, intent(out) :: stat(:)
        real(c_double) :: second(size(a))
        integer(c_int) :: statuses(size(a)), status
        second = 0
        if (present(b)) second = b
        status = c_correlation_array(to_c(name), int(size(a), c_size_t), a, second, values, &
                                     statuses)
        if (status /= H2O_OK) then
            values = ieee_value(values, ieee_quiet_nan)
            statuses = status
        end if
        stat = statuses
    end subroutine correlation_statuses

    include 'h2oprops_correlations.inc'

end module h2oprops
