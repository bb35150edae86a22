! The Fortran module against the library: the keyword request of every row
! of the request table (given as the first argument) printed as
! "request TEXT", then "name value" per field or "refused REASON", for the
! comparison with h2oprops-eval; then the module's own forms against those
! requests. A failed check is written as "FAIL ..." and the program ends with
! status 1.
program states_test
    use, intrinsic :: iso_c_binding, only: c_double
    use, intrinsic :: ieee_arithmetic, only: ieee_is_nan
    use h2oprops
    implicit none
    integer :: failures = 0

    call answer_table()
    call typed_forms()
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

    subroutine stat_and_errmsg()
        type(h2o_state) :: s
        character(200) :: errmsg
        integer :: status
        real(c_double) :: x
        errmsg = 'untouched'
        call h2o_request(s, 'flag=6 P=1 h=2900', stat=status, errmsg=errmsg)
        call check(status == H2O_OK .and. errmsg == 'untouched', 'errmsg kept when answered')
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
