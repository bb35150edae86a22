! The Fortran module against the library: the keyword request of every row
! of the request table (given as the first argument) printed as
! "request TEXT", then "name value" per field or "refused REASON", for the
! comparison with h2oprops-eval; then the module's own forms against those
! requests. A failed check is written as "FAIL ..." and the program ends with
! status 1.
program states_test
    use, intrinsic :: iso_c_binding, only: c_double
    use, intrinsic :: ieee_arithmetic, only: ieee_is_nan, ieee_quiet_nan, ieee_value
    use h2oprops
    implicit none
    integer :: failures = 0

    call answer_table()
    call typed_forms()
    call searched_pairs()
    call searched_outcomes()
    call stat_and_errmsg()
    call elemental_correlations()
    if (failures > 0) then
        write (*, '(a,i0,a)') 'FAIL ', failures, ' checks'
        stop 1
    end if

contains

    subroutine check(ok, what)
        logical, intent(in) :: ok
        character(*), intent(in) :: what
        if (.not. ok) then
            write (*, '(a)') 'FAIL '//what
            failures = failures + 1
        end if
    end subroutine check

    subroutine answer_table()
        character(1024) :: path, line
        character(512) :: errmsg
        character(:), allocatable :: name
        type(h2o_state) :: s
        logical :: is_number
        integer :: unit, ios, status, i
        call get_command_argument(1, path)
        open (newunit=unit, file=trim(path), status='old', action='read')
        do
            read (unit, '(a)', iostat=ios) line
            if (ios /= 0) exit
            if (len_trim(line) == 0 .or. line(1:1) == '#') cycle
            write (*, '(a)') 'request '//trim(line)
            call h2o_request(s, trim(line), stat=status, errmsg=errmsg)
            if (status == H2O_EREFUSED) then
                write (*, '(a)') 'refused '//trim(errmsg)
                call check(s%status() == H2O_EREFUSED, 'the refused state keeps its status')
                cycle
            end if
            i = 1
            do
                call h2o_field_name(i, name, is_number, status)
                if (status /= H2O_OK) exit
                if (is_number) then
                    write (*, '(a,1x,es16.8e3)') name, s%value(name)
                else
                    write (*, '(a)') name//' '//s%text(name)
                end if
                i = i + 1
            end do
        end do
        close (unit)
    end subroutine answer_table

    ! Two states alike in every numeric field, bit for bit.
    logical function same(a, b)
        type(h2o_state), intent(in) :: a, b
        character(:), allocatable :: name, text
        logical :: is_number
        integer :: i, status
        real(c_double) :: x, y
        same = a%status() == b%status()
        i = 1
        do
            call h2o_field_name(i, name, is_number, status)
            if (status /= H2O_OK) exit
            if (is_number) then
                x = a%value(name)
                y = b%value(name)
                if (.not. (ieee_is_nan(x) .and. ieee_is_nan(y))) then
                    same = same .and. transfer(x, 0_8) == transfer(y, 0_8)
                end if
            else
                text = a%text(name)
                if (text /= b%text(name)) same = .false.
            end if
            i = i + 1
        end do
    end function same

    subroutine typed_forms()
        type(h2o_state) :: k, t, many(3)
        integer :: stats(3)
        call h2o_request(k, 'flag=0 P=1 T=200')
        call h2o_pt(t, 1d0, 200d0)
        call check(same(t, k), 'h2o_pt is flag=0')
        call h2o_request(k, 'flag=1 P=7 x=0.25')
        call h2o_px(t, 7d0, 0.25d0)
        call check(same(t, k), 'h2o_px is flag=1 with x')
        call h2o_request(k, 'flag=2 T=250 x=0.5')
        call h2o_tx(t, 250d0, 0.5d0)
        call check(same(t, k), 'h2o_tx is flag=2 with x')
        call h2o_request(k, 'flag=3 rho=50 h=2000')
        call h2o_rhoh(t, 50d0, 2000d0)
        call check(same(t, k), 'h2o_rhoh is flag=3')
        call h2o_request(k, 'flag=4 rho=900 P=10 method=bracketed')
        call h2o_rhop(t, 900d0, 10d0, method=H2O_BRACKETED)
        call check(same(t, k), 'h2o_rhop is flag=4')
        call h2o_request(k, 'flag=5 rho=5 T=300')
        call h2o_rhot(t, 5d0, 300d0)
        call check(same(t, k), 'h2o_rhot is flag=5')
        call h2o_request(k, 'flag=7 T=100 h=430 method=bracketed phase=liquid')
        call h2o_th(t, 100d0, 430d0, H2O_BRACKETED, H2O_PHASE_LIQUID)
        call check(same(t, k), 'h2o_th is flag=7')
        call h2o_request(k, 'flag=6 P=1 h=2900 method=bracketed')
        call h2o_ph(t, 1d0, 2900d0, method=H2O_BRACKETED)
        call check(same(t, k), 'h2o_ph is flag=6')
        call check(t%text('outcome') == 'found', 'its outcome')
        call check(abs(t%value('h') - 2900) < 1d-3, 'its enthalpy')

        ! One element with no state among good ones: each keeps its status.
        call h2o_pairs(many, H2O_PAIR_PH, [1d0, 1d0, 1d0], [2900d0, -1d9, 2900d0], &
                       H2O_BRACKETED, stat=stats)
        call check(all(stats == [H2O_OK, H2O_ENOTFOUND, H2O_OK]), 'h2o_pairs statuses')
        call check(same(many(1), k), 'h2o_pairs, the first state')
        call check(same(many(3), k), 'h2o_pairs, the last state')
        call check(many(2)%text('outcome') == 'no-state', 'the element without a state')
    end subroutine typed_forms

    ! A typed call of a pair without a FLAG by its index in the pair list below.
    subroutine searched(j, state, a, b, phase, side, stat, errmsg)
        integer, intent(in) :: j
        type(h2o_state), intent(out) :: state
        real(c_double), intent(in) :: a, b
        integer, intent(in), optional :: phase, side
        integer, intent(out), optional :: stat
        character(*), intent(inout), optional :: errmsg
        select case (j)
        case (1)
            call h2o_ps(state, a, b, phase, side, stat, errmsg)
        case (2)
            call h2o_ts(state, a, b, phase, side, stat, errmsg)
        case (3)
            call h2o_pe(state, a, b, phase, side, stat, errmsg)
        case (4)
            call h2o_te(state, a, b, phase, side, stat, errmsg)
        case (5)
            call h2o_hs(state, a, b, phase, side, stat, errmsg)
        case default
            call h2o_rhoe(state, a, b, phase, side, stat, errmsg)
        end select
    end subroutine searched

    ! The pair's values as a request without flag=, each value exactly.
    function pair_request(j, a, b, words) result(request)
        integer, intent(in) :: j
        real(c_double), intent(in) :: a, b
        character(*), intent(in) :: words
        character(:), allocatable :: request
        character(3), parameter :: firsts(6) = [character(3) :: 'P', 'T', 'P', 'T', 'h', 'rho']
        character(1), parameter :: seconds(6) = ['s', 's', 'e', 'e', 's', 'e']
        character(32) :: x, y
        write (x, '(es25.17e3)') a
        write (y, '(es25.17e3)') b
        request = trim(firsts(j))//'='//trim(adjustl(x))//' '//seconds(j)//'='// &
                  trim(adjustl(y))//words
    end function pair_request

    ! The pairs without a FLAG, fed the values of FLAG 0 and FLAG 1 states in
    ! each region: each typed call is its keyword request, alone and through
    ! h2o_pairs, and the state found is shown as its direct evaluation.
    subroutine searched_pairs()
        type(h2o_state) :: origins(6), k, t, d, many(3)
        character(5), parameter :: firsts(6) = [character(5) :: 'P', 'T', 'P', 'T', 'h', 'rho']
        character(1), parameter :: seconds(6) = ['s', 's', 'e', 'e', 's', 'e']
        character(6), parameter :: properties(8) = [character(6) :: 'rho', 'h', 's', 'e', &
                                                    'cp', 'mu', 'drhoDp', 'sound']
        integer, parameter :: codes(6) = [H2O_PAIR_PS, H2O_PAIR_TS, H2O_PAIR_PE, &
                                          H2O_PAIR_TE, H2O_PAIR_HS, H2O_PAIR_RHOE]
        character(:), allocatable :: request
        integer :: i, j, n, stats(3)
        real(c_double) :: a, b, nan
        nan = ieee_value(nan, ieee_quiet_nan)
        call h2o_pt(origins(1), 1d0, 100d0)
        call h2o_pt(origins(2), 10d0, 250d0)
        call h2o_pt(origins(3), 1d0, 300d0)
        call h2o_pt(origins(4), 15d0, 420d0)
        call h2o_px(origins(5), 1d0, 0.5d0)
        call h2o_px(origins(6), 7d0, 0.25d0)
        do i = 1, size(origins)
            do j = 1, size(codes)
                ! The saturation temperature of a mixture is not quite its own T.
                if (i >= 5 .and. firsts(j) == 'T') cycle
                a = pair_value(origins(i), firsts(j))
                b = pair_value(origins(i), seconds(j))
                request = pair_request(j, a, b, '')
                call h2o_request(k, request)
                call searched(j, t, a, b)
                call check(same(t, k), request//': the typed call is the request')
                call check(t%text('region') == origins(i)%text('region'), request//': region')
                call check(t%text('pair') == trim(firsts(j))//','//seconds(j), request//': pair')
                call check(abs(pair_value(t, firsts(j)) - a) <= 1d-4 * abs(a) + 1d-4, &
                           request//': the first value of the pair')
                call check(abs(pair_value(t, seconds(j)) - b) <= 1d-4 * abs(b) + 1d-4, &
                           request//': the second value of the pair')
                if (i >= 5) then
                    call h2o_px(d, t%value('pressure'), t%value('quality'))
                else
                    call h2o_pt(d, t%value('pressure'), t%value('temperature'))
                end if
                do n = 1, size(properties)
                    call check(transfer(t%value(trim(properties(n))), 0_8) == &
                               transfer(d%value(trim(properties(n))), 0_8), &
                               request//': the direct evaluation, '//trim(properties(n)))
                end do
                call h2o_pairs(many, codes(j), [a, nan, a], [b, b, b], stat=stats)
                call check(all(stats == [H2O_OK, H2O_EREFUSED, H2O_OK]), request//': h2o_pairs')
                call check(same(many(1), k), request//': its first state')
                call check(same(many(3), k), request//': its last state')
            end do
        end do
    end subroutine searched_pairs

    real(c_double) function pair_value(state, name)
        type(h2o_state), intent(in) :: state
        character(*), intent(in) :: name
        select case (trim(name))
        case ('P')
            pair_value = state%value('pressure')
        case ('T')
            pair_value = state%value('temperature')
        case default
            pair_value = state%value(trim(name))
        end select
    end function pair_value

    ! No state, several, an imposed phase, a side and the refusals, each as the
    ! keyword request with the same words.
    subroutine searched_outcomes()
        type(h2o_state) :: t, k, above
        character(200) :: errmsg
        integer :: status
        real(c_double), parameter :: rho = 0.498035789d0, e = 2568.96729d0
        call h2o_ps(t, 1d0, 70d0, stat=status)
        call check(status == H2O_ENOTFOUND, 'P=1 s=70 has no state')
        call check(t%text('outcome') == 'no-state', 'P=1 s=70: its outcome')
        call h2o_request(k, pair_request(1, 1d0, 70d0, ''), stat=status)
        call check(same(t, k), 'P=1 s=70 is the request')
        call h2o_ps(t, 1d0, 7.1199665d0, H2O_PHASE_LIQUID, stat=status)
        call h2o_request(k, pair_request(1, 1d0, 7.1199665d0, ' phase=liquid'), stat=status)
        call check(status == H2O_ENOTFOUND, 'an imposed phase: no state')
        call check(same(t, k), 'an imposed phase is the request')
        ! Two vapour states of (rho, e) at 0.05 MPa, one on each side.
        call h2o_rhoe(t, rho, e, stat=status)
        call check(status == H2O_ENOTFOUND, 'several states of rho, e')
        call check(t%text('outcome') == 'ambiguous', 'rho, e: its outcome')
        call check(t%value('severalInPhase') == 1, 'rho, e: several in its phase')
        call h2o_rhoe(above, rho, e, side=H2O_SIDE_ABOVE, stat=status)
        call h2o_request(k, pair_request(6, rho, e, ' side=above'), stat=status)
        call check(same(above, k), 'side=above is the request')
        call check(above%value('temperature') > t%value('temperature') + 50, &
                   'the state above is another')
        call h2o_ps(t, 1d0, 7d0, side=5, stat=status, errmsg=errmsg)
        call check(status == H2O_EREFUSED .and. errmsg(1:16) == 'side must be H2O', &
                   'an unknown side: '//trim(errmsg))
        call h2o_hs(t, ieee_value(rho, ieee_quiet_nan), 7d0, stat=status, errmsg=errmsg)
        call check(status == H2O_EREFUSED .and. trim(errmsg) == 'h is not a finite number', &
                   'NaN: '//trim(errmsg))
    end subroutine searched_outcomes

    subroutine stat_and_errmsg()
        type(h2o_state) :: s
        character(200) :: errmsg
        integer :: status
        real(c_double) :: x
        errmsg = 'untouched'
        call h2o_request(s, 'flag=6 P=1 h=2900', stat=status, errmsg=errmsg)
        call check(status == H2O_OK .and. errmsg == 'untouched', 'errmsg kept when answered')
        ! A state not found says why in errmsg: the solver's message, not the
        ! fits' warning line of the calculation.
        call h2o_request(s, 'flag=3 rho=50 h=2000 maxiter=2', stat=status, errmsg=errmsg)
        call check(status == H2O_ENOTFOUND, 'an iteration stopped short')
        call check(trim(errmsg) == 'MAXIMUM NUMBER OF ITERATIONS USED', 'its errmsg: '//trim(errmsg))
        call h2o_ps(s, 1d0, 70d0, stat=status, errmsg=errmsg)
        call check(status == H2O_ENOTFOUND, 'a pair without a state')
        call check(trim(errmsg) == 'NO STATE WITHIN THE LIMITS: TEMPERATURE ABOVE 450 deg C', &
                   'its errmsg: '//trim(errmsg))
        errmsg = 'untouched'
        call h2o_request(s, 'flag=6 P=1', stat=status, errmsg=errmsg)
        call check(status == H2O_EREFUSED, 'a request without h is refused')
        call check(errmsg(1:14) == 'FLAG 6 needs h', 'with the reason: '//trim(errmsg))
        call check(s%message() == trim(errmsg), 'which the state keeps')
        x = s%value('h', stat=status)
        call check(status == H2O_EREFUSED .and. ieee_is_nan(x), 'a refused state has no fields')
        call h2o_pt(s, 1d0, 200d0, stat=status)
        x = s%value('enthalpy', stat=status)
        call check(status == H2O_ENAME .and. ieee_is_nan(x), 'an unknown field')
        call check(s%text('region', stat=status) == 'superheated' .and. status == H2O_OK, &
                   'a text field')
        x = s%value('region', stat=status)
        call check(status == H2O_ENOTNUMBER, 'a text field read as a number')
        call h2o_ph(s, 1d0, 2900d0, method=7, stat=status, errmsg=errmsg)
        call check(status == H2O_EREFUSED, 'an unknown method code')
        call check(h2o_version() /= '', 'the version')
        ! The type holds the C struct, H2O_STATE_BYTES of h2oprops/capi.h.
        call check(storage_size(s) == 2048 * 8, 'h2o_state has the size of the C struct')
    end subroutine stat_and_errmsg

    subroutine elemental_correlations()
        real(c_double) :: p(2, 2), t(2, 2), values(3)
        integer :: stats(3)
        p = reshape([0.101325d0, 1d0, 7d0, 30d0], [2, 2])
        t = TSAT(p)
        call check(shape_is(t), 'TSAT keeps the shape')
        call check(real(t(1, 1)) == 99.9934 .and. real(t(2, 2)) == 371.87778, 'TSAT values')
        call check(all(t == correlation('TSAT', p)), 'TSAT is correlation(''TSAT'')')
        call check(real(HFSUB(10d0, 200d0)) == real(correlation('HFSUB', 10d0, 200d0)), &
                   'a two-argument fit')
        call check(all(HFSUB(p, 100d0) == correlation('HFSUB', p, 100d0)), &
                   'a scalar broadcast against an array')
        call correlation_statuses('TSAT', [1d0, 30d0, 7d0], values=values, stat=stats)
        call check(all(stats == [H2O_OK, H2O_EWARNED, H2O_OK]), 'the statuses of a range')
        call check(values(2) == t(2, 2), 'the value outside the range')
        call correlation_statuses('NOPE', [1d0, 2d0, 3d0], values=values, stat=stats)
        call check(all(stats == H2O_ENAME) .and. all(ieee_is_nan(values)), 'an unknown name')
        call check(ieee_is_nan(correlation('NOPE', 1d0)), 'an unknown name, elemental')
    end subroutine elemental_correlations

    logical function shape_is(t)
        real(c_double), intent(in) :: t(:, :)
        shape_is = all(shape(t) == [2, 2])
    end function shape_is

end program states_test
